// The last answers of a paged list, by query, kept at module level: a return visit draws its
// page at once while it asks again. Enough for flipping back and forth and for the start page
// to survive a few searches.
import { sameRows } from './sameRows'

const KEPT_PAGES = 8

/** A kept page's key: its query as the database is asked it. */
export function pageKey(query: object): string {
  return JSON.stringify(query)
}

interface Answer {
  rows: readonly object[]
  total: number
}

export interface KeptPages<Reply extends Answer, Page extends Answer> {
  get(key: string): Page | undefined
  /**
   * The page for an answer; the same rows again keep the old page, so nothing built from it is
   * built again.
   */
  keep(key: string, reply: Reply): Page
  clear(): void
}

/** Pages as `make` builds them from an answer (the answer itself when not given). */
export function keptPages<Reply extends Answer, Page extends Answer = Reply>(
  make: (reply: Reply) => Page = (reply) => reply as unknown as Page,
): KeptPages<Reply, Page> {
  const kept = new Map<string, Page>()
  return {
    get: (key) => kept.get(key),
    keep(key, reply) {
      const old = kept.get(key)
      const page =
        old && old.total === reply.total && sameRows(old.rows, reply.rows) ? old : make(reply)
      // Least recently used goes first.
      kept.delete(key)
      kept.set(key, page)
      while (kept.size > KEPT_PAGES) kept.delete(kept.keys().next().value as string)
      return page
    },
    clear() {
      kept.clear()
    },
  }
}

/**
 * A list's first page asked before its screen's first visit, handed to `keep` when it holds rows.
 * An empty one is not kept: the first visit may well follow the first row stored, and "nothing
 * yet" must not be drawn over it. A failed ask is logged; either way the visit asks as ever.
 */
export async function keepFirstPageAhead<Reply extends Answer>(
  ask: () => Promise<Reply>,
  keep: (reply: Reply) => void,
  what: string,
): Promise<void> {
  try {
    const reply = await ask()
    if (reply.rows.length > 0) keep(reply)
  } catch (reason) {
    console.warn(`${what} failed`, reason)
  }
}
