import { afterEach, describe, expect, it, vi } from 'vitest'
import { LOG_LINE_CHARS, consoleLine, forwardConsoleToLog } from './consoleLog'
import type { ShellBridge } from './types'

afterEach(() => {
  delete window.__BROVIKA__
})

function fakeShell(answer: () => Promise<unknown> = () => Promise.resolve(null)) {
  const invoke = vi.fn<ShellBridge['invoke']>(answer)
  window.__BROVIKA__ = Object.freeze({ invoke, listen: () => () => undefined })
  return invoke
}

// A console of the test's own, so the real one is never rewired.
function fakeConsole() {
  const shown: [string, unknown[]][] = []
  const target = {
    error: (...args: unknown[]) => shown.push(['error', args]),
    warn: (...args: unknown[]) => shown.push(['warn', args]),
    info: (...args: unknown[]) => shown.push(['info', args]),
    log: (...args: unknown[]) => shown.push(['log', args]),
  } as unknown as Console
  return { target, shown }
}

describe('consoleLine', () => {
  const cycle: Record<string, unknown> = { name: 'loop' }
  cycle.self = cycle
  it.each([
    ['a tag and a text', ['[hardware] connect/test failed'], '[hardware] connect/test failed'],
    [
      'an error keeps its kind and message',
      ['[boot] failed:', new TypeError('x is null')],
      '[boot] failed: TypeError: x is null',
    ],
    [
      'a rejection text as the native side wrote it',
      ['[useBackups] refresh failed', 'database is locked'],
      '[useBackups] refresh failed database is locked',
    ],
    [
      'objects as JSON',
      ['[sync]', { status: 502, retry: true }, [1, 2]],
      '[sync] {"status":502,"retry":true} [1,2]',
    ],
    [
      'other values as text',
      ['[x]', undefined, null, 42, true, 10n],
      '[x] undefined null 42 true 10',
    ],
    ['an object JSON cannot write', ['[x]', cycle], '[x] [object Object]'],
  ])('%s', (_what, parts, line) => {
    expect(consoleLine(parts)).toBe(line)
  })

  it('cuts a long line, never inside a character', () => {
    const long = consoleLine(['[live]', 'x'.repeat(5000)])
    expect(long).toBe(`[live] ${'x'.repeat(LOG_LINE_CHARS - 7)}…`)
    // the cut would fall between the halves of the emoji
    const emoji = consoleLine(['a'.repeat(LOG_LINE_CHARS - 1) + '🌱' + 'b'])
    expect(emoji).toBe(`${'a'.repeat(LOG_LINE_CHARS - 1)}…`)
  })
})

describe('forwardConsoleToLog', () => {
  it('sends errors and warnings at their level and still shows every line', () => {
    const invoke = fakeShell()
    const { target, shown } = fakeConsole()
    forwardConsoleToLog(target)
    forwardConsoleToLog(target) // a second call sends nothing twice

    const failure = new Error('port busy')
    target.error('[hardware] connect/test failed', failure)
    target.warn('[useBackups] auto-backup skipped')
    target.info('[app] ready')
    target.log('plain')

    expect(shown).toEqual([
      ['error', ['[hardware] connect/test failed', failure]],
      ['warn', ['[useBackups] auto-backup skipped']],
      ['info', ['[app] ready']],
      ['log', ['plain']],
    ])
    expect(invoke.mock.calls).toEqual([
      [
        'plugin:log|write',
        { level: 'error', message: '[hardware] connect/test failed Error: port busy' },
      ],
      ['plugin:log|write', { level: 'warn', message: '[useBackups] auto-backup skipped' }],
    ])
  })

  it('a line the log refuses is dropped without another console line', async () => {
    const invoke = fakeShell(() => Promise.reject(new Error('IPC refused')))
    const { target, shown } = fakeConsole()
    forwardConsoleToLog(target)
    target.error('[cloud] sync failed')
    // the refusal settles before the next task: it must not come back as a line of its own
    await new Promise((resolve) => setTimeout(resolve, 0))
    expect(shown).toEqual([['error', ['[cloud] sync failed']]])
    expect(invoke).toHaveBeenCalledTimes(1)
  })

  it('leaves the console alone outside the desktop shell', () => {
    const { target } = fakeConsole()
    const original = target.error
    forwardConsoleToLog(target)
    expect(target.error).toBe(original)
  })
})
