// The page's only way to the native side. Everything goes through the shell's frozen global,
// which exists only inside the desktop window; a preview in a plain browser gets clear errors.
import type { CommandArgsParam, CommandName, CommandResult } from './commands'
import type { EventName, Events } from './events'
import type { ShellBridge } from './types'

export type { ShellBridge } from './types'
export type InvokeArgs = Record<string, unknown>
export type UnlistenFn = () => void

const NOT_IN_SHELL = 'the page is not running inside the Brovika desktop shell'

function shellBridge(): ShellBridge | undefined {
  return typeof window === 'undefined' ? undefined : window.__BROVIKA__
}

export function isInsideShell(): boolean {
  return shellBridge() !== undefined
}

// Callers show and match the native error text, so a rejection is that text itself.
function asText(reason: unknown): string {
  if (typeof reason === 'string') return reason
  if (reason instanceof Error) return reason.message
  try {
    // undefined for a function or undefined itself, whatever the declared type says
    const text = JSON.stringify(reason) as unknown
    return typeof text === 'string' ? text : String(reason)
  } catch {
    return String(reason)
  }
}

function asError(reason: unknown): Error {
  return reason instanceof Error ? reason : new Error(asText(reason))
}

/**
 * Calls a command. Resolves with its answer; rejects with the error text (a string), exactly as
 * the native side wrote it.
 */
export function invoke<C extends CommandName>(
  cmd: C,
  ...args: CommandArgsParam<C>
): Promise<CommandResult<C>>
export async function invoke(cmd: string, args?: object): Promise<unknown> {
  const bridge = shellBridge()
  if (!bridge) return Promise.reject(`cannot call ${cmd}: ${NOT_IN_SHELL}`)
  try {
    return await bridge.invoke(cmd, args)
  } catch (reason) {
    return Promise.reject(asText(reason))
  }
}

export async function listen<E extends EventName>(
  event: E,
  handler: (payload: Events[E]) => void,
): Promise<UnlistenFn> {
  const bridge = shellBridge()
  if (!bridge) throw new Error(`cannot listen to ${event}: ${NOT_IN_SHELL}`)
  try {
    return await bridge.listen(event, handler as (payload: unknown) => void)
  } catch (reason) {
    throw asError(reason)
  }
}
