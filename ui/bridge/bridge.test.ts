import { afterEach, describe, expect, it, vi } from 'vitest'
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

type Handler = (payload: unknown) => void

// Stands in for the global the shell injects: a frozen object whose invoke answers once and
// whose listen hands back an unlisten function.
function installFakeShell() {
  const handlers = new Map<string, Set<Handler>>()
  const shell = {
    invoke: vi.fn<ShellBridge['invoke']>(() => Promise.resolve(null)),
    listen: vi.fn((event: string, handler: Handler) => {
      const set = handlers.get(event) ?? new Set<Handler>()
      handlers.set(event, set)
      set.add(handler)
      return () => {
        set.delete(handler)
      }
    }),
  }
  window.__BROVIKA__ = Object.freeze(shell)
  const emit = (event: string, payload: unknown) => {
    for (const handler of [...(handlers.get(event) ?? [])]) handler(payload)
  }
  return { shell, emit }
}

afterEach(() => {
  delete window.__BROVIKA__
})

describe('inside the shell', () => {
  it('passes the command and its arguments through and resolves with the result', async () => {
    const { shell } = installFakeShell()
    shell.invoke.mockResolvedValueOnce({ 'ui.locale': 'en-GB' })

    await expect(invoke('settings_all')).resolves.toEqual({ 'ui.locale': 'en-GB' })
    await invoke('settings_set', { key: 'ui.locale', value: 'de-DE' })

    expect(isInsideShell()).toBe(true)
    expect(shell.invoke.mock.calls).toEqual([
      ['settings_all', undefined],
      ['settings_set', { key: 'ui.locale', value: 'de-DE' }],
    ])
  })

  it.each([
    ['an Error', new Error('Command nope not found'), 'Command nope not found'],
    ['a plain text', 'writing setting', 'writing setting'],
    ['a JSON value', { code: 5 }, '{"code":5}'],
  ])(
    'rejects with the native error text itself when the shell rejects with %s',
    async (_, reason, text) => {
      const { shell } = installFakeShell()
      shell.invoke.mockRejectedValueOnce(reason)

      const error = await invoke('settings_set', { key: 'k', value: 'v' }).catch((e: unknown) => e)

      expect(error).toBe(text)
    },
  )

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
  ])('%s calls the plugin command the shell answers', async (_, call, cmd, args) => {
    const { shell } = installFakeShell()

    await call()

    expect(shell.invoke).toHaveBeenCalledExactlyOnceWith(cmd, args)
  })

  it('delivers payloads to the event subscribed to until unlisten is called', async () => {
    const { emit } = installFakeShell()
    const seen: string[] = []
    const stop = await listen('menu:navigate', (p) => seen.push(`first ${p}`))
    await listen('menu:navigate', (p) => seen.push(`second ${p}`))
    await listen('screenshot:saved', (p) => seen.push(`other ${p}`))

    emit('menu:navigate', 'roasts')
    stop()
    emit('menu:navigate', 'schedule')

    expect(seen).toEqual(['first roasts', 'second roasts', 'second schedule'])
  })

  it('rejects with the shell text when a subscription fails', async () => {
    const { shell } = installFakeShell()
    shell.listen.mockImplementationOnce(() => {
      throw new Error('event name is not allowed')
    })

    await expect(listen('menu:navigate', () => {})).rejects.toThrow('event name is not allowed')
  })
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
