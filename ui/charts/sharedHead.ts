// Arrays that begin as another one did, noted by the code that made them: a redraw of the live
// chart compares a new array with the last one only past what such a note already covers.
// Only arrays that nothing changes once made are noted.

const heads = new WeakMap<readonly unknown[], { from: readonly unknown[]; count: number }>()

/** Notes that the first `count` elements of `array` are those of `from` (Object.is equal). */
export function noteHead(array: readonly unknown[], from: readonly unknown[], count: number): void {
  // `from`'s own note goes: kept, it would keep every earlier array alive, one by the next.
  heads.delete(from)
  if (count > 0) heads.set(array, { from, count })
}

/** How many elements `a` and `b` begin with alike (NaN equal to NaN), counted up to `limit`. */
export function commonPrefix(
  a: readonly unknown[],
  b: readonly unknown[],
  limit = a.length,
): number {
  const n = Math.min(a.length, b.length, limit)
  const head = heads.get(a)
  let i = head?.from === b ? Math.min(head.count, n) : 0
  while (i < n && Object.is(a[i], b[i])) i++
  return i
}

/**
 * The first `count` elements of `head`, then those of `tail`, as a new array: copied in bulk,
 * where a copy pushed onto would grow by half again to take one more.
 */
export function joined<T>(head: readonly T[], count: number, tail: readonly T[]): T[] {
  return (count === head.length ? head : head.slice(0, count)).concat(tail)
}
