// The page's JavaScript heap beside the web process's memory: what grows in one and not in the
// other says whether the page keeps something (listeners, closures, old sample lists, chart
// instances) or WebKit does under it. WebKit gives the page no heap figure, but its engine logs
// each collection with JSC_logGC, to the program's output: "[GC<heap>: START M 35171kb ...".
// Every engine of the program logs there (the page's and smaller ones); the page's is the
// largest. Its size as a full collection starts is what the previous one left, give or take what
// was made in between: next to nothing once the page has been quiet for a while.
import fs from 'node:fs'
import path from 'node:path'

/** Whether the run reads the page's heap: PAGE_HEAP=1. */
export const PAGE_HEAP = process.env.PAGE_HEAP === '1'

/** The environment that makes the engines log their collections. */
export const LOG_COLLECTIONS = { JSC_logGC: 'true' }

const START = /GC<(0x[0-9a-f]+)>: START M (\d+)kb/g

/**
 * Follows the program's output in its run folder. `read()` gives the page's heap in KiB as the
 * latest full collection started, from what was logged since the last call; null when no full
 * collection of it was logged meanwhile.
 */
export function pageHeapReader(runDir) {
  const file = path.join(runDir, 'app.log')
  let offset = 0
  let page = null
  return {
    read() {
      let text = ''
      const fd = fs.openSync(file, 'r')
      try {
        const size = fs.fstatSync(fd).size
        const length = size - offset
        if (length > 0) {
          const buffer = Buffer.alloc(length)
          fs.readSync(fd, buffer, 0, length, offset)
          text = buffer.toString('latin1')
          offset = size
        }
      } finally {
        fs.closeSync(fd)
      }
      const last = new Map()
      const largest = new Map()
      for (const [, heap, kb] of text.matchAll(START)) {
        const size = Number(kb)
        last.set(heap, size)
        largest.set(heap, Math.max(size, largest.get(heap) ?? 0))
      }
      // The page's engine keeps its heap for the whole run: once found, it is followed.
      page ??= [...largest].sort((a, b) => b[1] - a[1])[0]?.[0] ?? null
      return page !== null && last.has(page) ? last.get(page) : null
    },
  }
}

/** A reading as the benches print it. */
export function pageHeapText(kib) {
  return kib === null ? 'JS heap unread' : `JS heap ${(kib / 1024).toFixed(1)} MiB`
}
