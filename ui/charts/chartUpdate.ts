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
}

export interface ChartUpdate extends ChartDrawn {
  option: Record<string, unknown>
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

export function planChartUpdate(
  previous: ChartDrawn | null,
  option: RoastChartOption,
): ChartUpdate {
  const frame = chartFrame(option)
  const points = new Map(option.series.map((s) => [s.id, s.data]))
  if (frame !== previous?.frame) return { frame, points, option, settings: REPLACE_WHOLE }
  const drawn = previous.points
  return {
    frame,
    points,
    option: {
      // The same points (the same array) are left out. A label layout follows the chart's width
      // and an end label the newest point, which the frame does not hold.
      series: option.series
        .filter(({ id, data, labelLayout, endLabel }) =>
          Boolean(labelLayout || endLabel || data !== drawn.get(id)),
        )
        .map(({ id, data, labelLayout, endLabel }) => ({
          id,
          data,
          ...(labelLayout ? { labelLayout } : {}),
          ...(endLabel ? { endLabel } : {}),
        })),
      // It reads the curves' values itself: the one of the previous points would show those.
      tooltip: { formatter: option.tooltip.formatter },
    },
    settings: {},
  }
}
