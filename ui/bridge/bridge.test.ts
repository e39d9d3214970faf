import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'
import { afterEach, describe, expect, it } from 'vitest'
import {
  appVersion,
  clearAllSecrets,
  deleteSecret,
  exitProcess,
  getSecret,
  invoke,
  isInsideShell,
  listen,
  openUrl,
  relaunch,
  revealItemInDir,
  setSecret,
} from './index'
import type { ShellBridge } from './index'

// The script the desktop shell injects, run over a stand-in for WebKit's message channel that
// answers as the native side does: JSON text, or an Error carrying the native text.
const SHELL_SCRIPT = (() => {
  const source = readFileSync(resolve('../src/shell/bridge_script.cpp'), 'utf8')
  const found = /kBridge = R"JS\(([\s\S]*?)\)JS"/.exec(source)
  if (!found) throw new Error('no bridge script in bridge_script.cpp')
  const script = found[1]
    .replace('@LINKS@', '')
    .replace('@KEY@', 'k3y')
    .replace('@MAX_BYTES@', String(64 << 20))
    .replace('@TOO_LARGE@', 'IPC refused: the message is larger than 64 MiB')
  const left = /@[A-Z_]+@/.exec(script)
  if (left)
    throw new Error(`the bridge script has a placeholder this test does not fill: ${left[0]}`)
  return script
})()

interface Posted {
  cmd: string
  args: string | null
  key: string
}

function installShell(answer: (cmd: string, args: unknown) => unknown = () => null) {
  const posted: Posted[] = []
  const view: Record<string, unknown> = {
    webkit: {
      messageHandlers: {
        ipc: {
          postMessage(message: Posted) {
            posted.push(message)
            try {
              const args: unknown = message.args === null ? undefined : JSON.parse(message.args)
              return Promise.resolve(JSON.stringify(answer(message.cmd, args)))
            } catch (e) {
              return Promise.reject(e instanceof Error ? e : new Error(String(e)))
            }
          },
        },
      },
    },
  }
  // eslint-disable-next-line @typescript-eslint/no-implied-eval -- the shell's own script, as WebKit runs it
  const run = new Function('window', SHELL_SCRIPT) as (global: object) => void
  run(view)
  window.__BROVIKA__ = view.__BROVIKA__ as ShellBridge
  const dispatch = view.__BROVIKA_DISPATCH__ as (events: object, count: number) => void
  /** Sends native events as one batch, as the shell does. */
  const emit = (...events: [string, unknown][]) => {
    const texts = events.flatMap(([name, payload]) => [name, JSON.stringify(payload)])
    dispatch(Object.fromEntries(texts.entries()), texts.length)
  }
  const received = () =>
    posted.map(({ cmd, args }) => [cmd, args === null ? undefined : (JSON.parse(args) as unknown)])
  return { emit, received }
}

// A shell whose calls fail with `reason` as thrown, for what the page makes of any failure.
function installFailingShell(reason: unknown) {
  window.__BROVIKA__ = {
    // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors -- any value, as a shell may
    invoke: () => Promise.reject(reason),
    listen: () => {
      throw reason
    },
  }
}

afterEach(() => {
  delete window.__BROVIKA__
})

describe('inside the shell', () => {
  it('hands the command and its arguments to the native side and resolves with its answer', async () => {
    const { received } = installShell((cmd) =>
      cmd === 'settings_all' ? { 'ui.locale': 'en-GB', 'theme.mode': 'dark' } : null,
    )

    const all = await invoke('settings_all')
    await invoke('settings_set', { key: 'ui.locale', value: 'de-DE' })

    expect(isInsideShell()).toBe(true)
    // in the order the native side wrote them
    expect(Object.keys(all)).toEqual(['ui.locale', 'theme.mode'])
    expect(all).toEqual({ 'ui.locale': 'en-GB', 'theme.mode': 'dark' })
    expect(received()).toEqual([
      ['settings_all', undefined],
      ['settings_set', { key: 'ui.locale', value: 'de-DE' }],
    ])
  })

  it('rejects with the native error text itself', async () => {
    installShell(() => {
      throw new Error('Command nope not found')
    })

    await expect(invoke('settings_set', { key: 'k', value: 'v' })).rejects.toBe(
      'Command nope not found',
    )
  })

  it.each([
    ['an Error', new Error('Command nope not found'), 'Command nope not found'],
    ['a plain text', 'writing setting', 'writing setting'],
    ['a JSON value', { code: 5 }, '{"code":5}'],
  ])('rejects with a text when a call fails with %s', async (_, reason, text) => {
    installFailingShell(reason)

    const error = await invoke('settings_set', { key: 'k', value: 'v' }).catch((e: unknown) => e)

    expect(error).toBe(text)
  })

  it.each([
    ['appVersion', () => appVersion(), 'plugin:app|version', undefined],
    [
      'openUrl',
      () => openUrl('https://example.org/a?b=1'),
      'plugin:opener|open_url',
      { url: 'https://example.org/a?b=1' },
    ],
    [
      'revealItemInDir',
      () => revealItemInDir('/tmp/a b.png'),
      'plugin:opener|reveal_item_in_dir',
      { path: '/tmp/a b.png' },
    ],
    ['exitProcess', () => exitProcess(3), 'plugin:process|exit', { code: 3 }],
    ['exitProcess without a code', () => exitProcess(), 'plugin:process|exit', { code: 0 }],
    ['relaunch', () => relaunch(), 'plugin:process|restart', undefined],
    [
      'getSecret',
      () => getSecret('cloud.token'),
      'plugin:credentials|get',
      { name: 'cloud.token' },
    ],
    [
      'setSecret',
      () => setSecret('cloud.token', 's3'),
      'plugin:credentials|set',
      { name: 'cloud.token', secret: 's3' },
    ],
    [
      'deleteSecret',
      () => deleteSecret('cloud.token'),
      'plugin:credentials|delete',
      { name: 'cloud.token' },
    ],
    ['clearAllSecrets', () => clearAllSecrets(), 'plugin:credentials|clear_all', undefined],
  ])('%s reaches the native side as the plugin command it answers', async (_, call, cmd, args) => {
    const { received } = installShell()

    await call()

    expect(received()).toEqual([[cmd, args]])
  })

  it('delivers the payloads of the event subscribed to until the subscription ends', async () => {
    const { emit } = installShell()
    const seen: string[] = []
    const stop = await listen('menu:navigate', (p) => seen.push(`first ${p}`))
    await listen('menu:navigate', (p) => seen.push(`second ${p}`))
    await listen('screenshot:saved', (p) => seen.push(`saved ${p}`))

    emit(['menu:navigate', 'roasts'], ['download:failed', { name: 'a', error: 'b' }])
    stop()
    emit(['menu:navigate', 'schedule'], ['screenshot:saved', '/tmp/c.png'])

    expect(seen).toEqual(['first roasts', 'second roasts', 'second schedule', 'saved /tmp/c.png'])
  })

  it.each([
    ['an Error', new Error('event name is not allowed'), 'event name is not allowed'],
    ['a plain text', 'event name is not allowed', 'event name is not allowed'],
  ])(
    'rejects with an Error of the shell text when a subscription fails with %s',
    async (_, reason, text) => {
      installFailingShell(reason)

      const error = await listen('menu:navigate', () => {}).catch((e: unknown) => e)

      expect(error).toBeInstanceOf(Error)
      expect((error as Error).message).toBe(text)
    },
  )
})

describe('outside the shell', () => {
  it('says so instead of calling anything', async () => {
    expect(isInsideShell()).toBe(false)
    await expect(invoke('settings_all')).rejects.toBe(
      'cannot call settings_all: the page is not running inside the Brovika desktop shell',
    )
    await expect(listen('menu:navigate', () => {})).rejects.toThrow(
      'cannot listen to menu:navigate: the page is not running inside the Brovika desktop shell',
    )
    await expect(appVersion()).rejects.toBe(
      'cannot call plugin:app|version: the page is not running inside the Brovika desktop shell',
    )
  })
})
