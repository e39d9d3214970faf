// Small behaviours shared by the Preferences sections.

/** A wheel over a number field takes the focus away instead of changing the value. */
export function blurOnWheel(event: WheelEvent): void {
  const target = event.target
  if (target instanceof HTMLElement) target.blur()
}

/** The number a field holds, or null for an empty or unreadable field. */
export function fieldNumber(text: unknown): number | null {
  if (typeof text === 'number') return Number.isFinite(text) ? text : null
  if (typeof text !== 'string' || text.trim() === '') return null
  const value = Number(text)
  return Number.isFinite(value) ? value : null
}
