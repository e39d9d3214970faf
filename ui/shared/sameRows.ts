// Whether a list read again holds the same rows, member by member: a store keeps its list then,
// so that nothing derived from it is built again.
export function sameRows<T extends object>(a: readonly T[], b: readonly T[]): boolean {
  if (a.length !== b.length) return false
  for (let i = 0; i < a.length; i++) {
    const x = a[i] as Record<string, unknown>
    const y = b[i] as Record<string, unknown>
    for (const key in y) if (x[key] !== y[key]) return false
    for (const key in x) if (!(key in y)) return false
  }
  return true
}
