// Whether a list read again holds the same rows, member by member: a store keeps its list then,
// so that nothing derived from it is built again. Rows come parsed from JSON, so no member is
// undefined or NaN; a -0 counts as a change, which only builds again what was right already.
import { sameMembers } from './lastResult'

export function sameRows<T extends object>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((row, i) => sameMembers(row, b[i]))
}

/** Whether two lists of texts (a filter's choices, say) are the same, in the same order. */
export function sameTexts(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((text, i) => text === b[i])
}
