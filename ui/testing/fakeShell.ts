// A stand-in for the desktop shell's global: a settings table and a credential store in memory,
// with switches to make their writes fail, further commands a test answers itself, and native
// events a test sends.
import { vi } from 'vitest'
import type { ShellBridge } from '../bridge'

export interface FakeShellOptions {
  settings?: Record<string, string>
  secrets?: Record<string, string>
  /** Answers of other commands; a thrown error is the command's rejection. */
  commands?: Record<string, (args: Record<string, unknown>) => unknown>
}

export function installFakeShell(options: FakeShellOptions = {}) {
  const settings = new Map(Object.entries(options.settings ?? {}))
  const secrets = new Map(Object.entries(options.secrets ?? {}))
  const fail = {
    settingsAll: false,
    settingsSet: false,
    secretGet: false,
    secretSet: false,
    secretDelete: false,
  }

  const invoke = vi.fn(async (cmd: string, args?: unknown): Promise<unknown> => {
    await Promise.resolve()
    const a = (args ?? {}) as Record<string, string>
    // The names the system's credential storage takes, as the native plugin checks them.
    if (
      cmd.startsWith('plugin:credentials|') &&
      cmd !== 'plugin:credentials|clear_all' &&
      !/^[a-z0-9._-]{1,64}$/.test(a.name)
    )
      throw new Error('invalid secret name: use 1 to 64 characters of a-z, 0-9, ".", "_" and "-"')
    switch (cmd) {
      case 'settings_all':
        if (fail.settingsAll) throw new Error('reading settings')
        return Object.fromEntries(settings)
      case 'settings_set':
        if (fail.settingsSet) throw new Error('writing setting')
        settings.set(a.key, a.value)
        return null
      case 'plugin:credentials|get':
        if (fail.secretGet) throw new Error('the secret service is not available')
        return secrets.get(a.name) ?? null
      case 'plugin:credentials|set':
        if (fail.secretSet) throw new Error('the secret service is not available')
        secrets.set(a.name, a.secret)
        return null
      case 'plugin:credentials|delete':
        if (fail.secretDelete) throw new Error('the secret service is not available')
        secrets.delete(a.name)
        return null
      case 'plugin:credentials|clear_all':
        if (fail.secretDelete) throw new Error('the secret service is not available')
        secrets.clear()
        return null
      default: {
        const answer = options.commands?.[cmd]
        if (!answer) throw new Error(`Command ${cmd} not found`)
        return answer(args as Record<string, unknown>)
      }
    }
  })
  const listeners = new Map<string, Set<(payload: unknown) => void>>()
  const listen = (event: string, handler: (payload: unknown) => void) => {
    const set = listeners.get(event) ?? new Set()
    listeners.set(event, set)
    set.add(handler)
    return () => {
      set.delete(handler)
    }
  }
  /** Sends a native event to every current subscriber. */
  const emit = (event: string, payload: unknown) => {
    for (const handler of listeners.get(event) ?? []) handler(payload)
  }
  const shell: ShellBridge = { invoke, listen }
  window.__BROVIKA__ = Object.freeze(shell)

  const callsOf = (cmd: string) =>
    invoke.mock.calls.filter(([name]) => name === cmd).map(([, args]) => args)
  return { settings, secrets, fail, invoke, callsOf, emit, listeners }
}

/** A command's failure as the shell delivers it: the native error text itself. */
export function nativeError(text: string): Promise<never> {
  // eslint-disable-next-line @typescript-eslint/prefer-promise-reject-errors -- the bridge rejects with a text
  return Promise.reject(text)
}

export function removeFakeShell(): void {
  delete window.__BROVIKA__
}
