// Markup a roaster draws on a finished curve. Stored on this computer only, per chart, as the
// JSON array of these objects; members are written in the order declared for each kind.

/** `x`, `x2`: whole seconds since CHARGE, never negative. `y`, `y2`: °C as placed. */
export type AnalysisShape =
  | { kind: 'hline'; y: number; color: string; id: string }
  | { kind: 'vline'; x: number; color: string; id: string }
  | { kind: 'trend'; x: number; y: number; x2: number; y2: number; color: string; id: string }
  | { kind: 'text'; x: number; y: number; text: string; color: string; id: string }

export type AnalysisKind = AnalysisShape['kind']

/** A shape before `add` gives it its id. */
type WithoutId<S> = S extends unknown ? Omit<S, 'id'> : never
export type NewAnalysisShape = WithoutId<AnalysisShape>

export const ANALYSIS_TOOLS = [
  { kind: 'hline', icon: 'mdi-arrow-split-horizontal' },
  { kind: 'vline', icon: 'mdi-arrow-split-vertical' },
  { kind: 'trend', icon: 'mdi-trending-up' },
  { kind: 'text', icon: 'mdi-format-text' },
] as const satisfies readonly { kind: AnalysisKind; icon: string }[]

/** Chosen by the number of shapes already in the list, so colours repeat after five. */
export const ANALYSIS_PALETTE = ['#f59e0b', '#38bdf8', '#a3e635', '#f472b6', '#c084fc'] as const

export function paletteColor(count: number): string {
  return ANALYSIS_PALETTE[count % ANALYSIS_PALETTE.length]
}

const BASE36 = '0123456789abcdefghijklmnopqrstuvwxyz'

/** "a_" + creation time in base 36 + "_" + five random base-36 characters. */
export function newShapeId(now: number = Date.now()): string {
  let suffix = ''
  for (let i = 0; i < 5; i++) suffix += BASE36[Math.floor(Math.random() * 36)]
  return `a_${now.toString(36)}_${suffix}`
}
