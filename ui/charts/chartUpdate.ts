// How a new roast chart option is handed to ECharts. A whole option makes ECharts rebuild every
// grid, axis and the tooltip, which costs as much as thousands of points; while nothing but the
// points changed (the live chart between samples), the series' points alone are enough, and only
// those of the series whose points changed: ECharts keeps the others' (the reference's).
import type { RoastChartOption } from './roastChartOption'

// Series, grids and axes come and go with ids, lanes and compares: a whole option replaces them.
export const REPLACE_WHOLE = { replaceMerge: ['series', 'grid', 'xAxis', 'yAxis'] }

/** What the chart was last handed: the next update's `previous`. */
export interface ChartDrawn {
  /** The option as it stands without the series' points. */
  frame: string
  /** Each series' points by id, as handed over. */
  points: ReadonlyMap<string, unknown>
  /** The chart's width in pixels. */
  width: number
  /** The tooltip's formatter, as handed over. */
  formatter: unknown
}

export interface ChartUpdate extends ChartDrawn {
  /** What to hand over, or null: the chart holds it all already. */
  option: Record<string, unknown> | null
  settings: Record<string, unknown>
}

/**
 * The option without its lists of points. Functions (formatters) are left out: they follow the
 * unit and texts, which the frame holds.
 */
function chartFrame(option: RoastChartOption): string {
  return JSON.stringify(option, (key, value: unknown) =>
    key === 'data' && Array.isArray(value) && value.length > 0 && Array.isArray(value[0])
      ? undefined
      : value,
  )
}

// The same array, or none in either (a series of markers, rebuilt with each option).
function samePoints(a: unknown, b: unknown): boolean {
  return a === b || (Array.isArray(a) && Array.isArray(b) && a.length === 0 && b.length === 0)
}

/** The update of a chart `width` pixels wide that last drew `previous` (null: nothing yet). */
export function planChartUpdate(
  previous: ChartDrawn | null,
  option: RoastChartOption,
  width: number,
): ChartUpdate {
  const frame = chartFrame(option)
  const points = new Map(option.series.map((s) => [s.id, s.data]))
  const formatter = option.tooltip.formatter
  const drawn = { frame, points, width, formatter }
  if (frame !== previous?.frame) return { ...drawn, option, settings: REPLACE_WHOLE }
  const resized = width !== previous.width
  // The same points (the same array) are left out. A label layout follows the chart's width
  // and an end label the newest point, which the frame does not hold.
  const series = option.series
    .filter(({ id, data, labelLayout, endLabel }) =>
      Boolean((labelLayout && resized) || endLabel || !samePoints(data, previous.points.get(id))),
    )
    .map(({ id, data, labelLayout, endLabel }) => ({
      id,
      data,
      ...(labelLayout ? { labelLayout } : {}),
      ...(endLabel ? { endLabel } : {}),
    }))
  // It reads the curves' values itself: the one of the previous points would show those.
  const tooltip = formatter === previous.formatter ? {} : { tooltip: { formatter } }
  if (series.length === 0 && !('tooltip' in tooltip))
    return { ...drawn, option: null, settings: {} }
  return { ...drawn, option: { series, ...tooltip }, settings: {} }
}
