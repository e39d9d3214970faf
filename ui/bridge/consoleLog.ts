// The page's console errors and warnings also go to the program's log, at the same level, so a
// failure the page reports is still there when a user sends the log in. The line is what the
// console shows, "[area]" tag first, and never more: nothing else of the page is added to it.
import { invoke, isInsideShell } from './core'

/** The most characters of one line that are sent; the native side cuts there too. */
export const LOG_LINE_CHARS = 500

type Level = 'error' | 'warn'
type Sink = (...args: unknown[]) => void

function partText(part: unknown): string {
  if (typeof part === 'string') return part
  if (part instanceof Error) return `${part.name}: ${part.message}`
  if (typeof part === 'object' && part !== null) {
    try {
      const json = JSON.stringify(part) as string | undefined
      if (json !== undefined) return json
    } catch {
      // a cycle or a BigInt: what String makes of it
    }
  }
  return String(part)
}

/** One console call as one line: its parts joined by blanks, cut at `LOG_LINE_CHARS`. */
export function consoleLine(parts: readonly unknown[]): string {
  const line = parts.map(partText).join(' ')
  if (line.length <= LOG_LINE_CHARS) return line
  let end = LOG_LINE_CHARS
  // never half a surrogate pair
  const last = line.charCodeAt(end - 1)
  if (last >= 0xd800 && last <= 0xdbff) end -= 1
  return `${line.slice(0, end)}…`
}

const forwarded = new WeakSet<Console>()

/**
 * Makes `console.error` and `console.warn` also write their line to the program's log; a console
 * already forwarding is left alone, and so is every console outside the desktop shell.
 */
export function forwardConsoleToLog(target: Console = console): void {
  if (forwarded.has(target) || !isInsideShell()) return
  forwarded.add(target)
  for (const level of ['error', 'warn'] as const satisfies readonly Level[]) {
    const shown: Sink = target[level].bind(target)
    target[level] = (...args: unknown[]) => {
      shown(...args)
      // A line that cannot reach the log is not reported again: that would loop.
      invoke('plugin:log|write', { level, message: consoleLine(args) }).catch(() => undefined)
    }
  }
}
