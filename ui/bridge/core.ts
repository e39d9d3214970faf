// The page's only way to the native side. Everything goes through the shell's frozen global,
// which exists only inside the desktop window; a preview in a plain browser gets clear errors.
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

// Callers match on the native error text, so it must arrive unchanged as the message.
function asError(reason: unknown): Error {
  if (reason instanceof Error) return reason
  if (typeof reason === 'string') return new Error(reason)
  try {
    return new Error(JSON.stringify(reason) ?? String(reason))
  } catch {
    return new Error(String(reason))
  }
}

export async function invoke<T = unknown>(cmd: string, args?: InvokeArgs): Promise<T> {
  const bridge = shellBridge()
  if (!bridge) throw new Error(`cannot call ${cmd}: ${NOT_IN_SHELL}`)
  try {
    return (await bridge.invoke(cmd, args)) as T
  } catch (reason) {
    throw asError(reason)
  }
}

export async function listen<T = unknown>(
  event: string,
  handler: (payload: T) => void,
): Promise<UnlistenFn> {
  const bridge = shellBridge()
  if (!bridge) throw new Error(`cannot listen to ${event}: ${NOT_IN_SHELL}`)
  try {
    return await bridge.listen(event, handler as (payload: unknown) => void)
  } catch (reason) {
    throw asError(reason)
  }
}
