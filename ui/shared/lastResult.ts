// A list screen's derived rows, kept at module level so that a return visit reuses what the last
// one built: the stores replace their arrays on change, so the same arguments mean the same rows.

/** `build`, answering again from its last call while every argument is the same value. */
export function lastResult<A extends readonly unknown[], R>(
  build: (...args: A) => R,
): (...args: A) => R {
  let last: { args: A; value: R } | null = null
  return (...args: A): R => {
    if (
      last &&
      last.args.length === args.length &&
      last.args.every((a, i) => Object.is(a, args[i]))
    )
      return last.value
    const value = build(...args)
    last = { args, value }
    return value
  }
}

/**
 * The next list with each row that equals the kept row of its key taken from `kept`, and `kept`
 * itself when nothing changed: what was built from the kept rows stays valid.
 */
export function keepUnchanged<T, L extends readonly T[]>(
  kept: L,
  next: T[],
  key: (row: T) => unknown,
  same: (a: T, b: T) => boolean,
): L | T[] {
  const byKey = new Map<unknown, T>()
  for (const row of kept) if (!byKey.has(key(row))) byKey.set(key(row), row)
  let changed = kept.length !== next.length
  for (let i = 0; i < next.length; i++) {
    const old = byKey.get(key(next[i]))
    if (old !== undefined && same(old, next[i])) next[i] = old
    if (next[i] !== kept[i]) changed = true
  }
  return changed ? next : kept
}

/** Whether two flat records hold the same members with the same values. */
export function sameMembers(a: object, b: object): boolean {
  const left = Object.entries(a)
  if (left.length !== Object.keys(b).length) return false
  return left.every(([name, value]) => Object.is(value, (b as Record<string, unknown>)[name]))
}
