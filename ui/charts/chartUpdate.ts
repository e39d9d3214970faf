// How a new roast chart option is handed to ECharts. A whole option makes ECharts rebuild every
// grid, axis and the tooltip, which costs as much as thousands of points; while nothing but the
// points changed (the live chart between samples), the series' points alone are enough.
import type { RoastChartOption } from './roastChartOption'

// Series, grids and axes come and go with ids, lanes and compares: a whole option replaces them.
export const REPLACE_WHOLE = { replaceMerge: ['series', 'grid', 'xAxis', 'yAxis'] }

export interface ChartUpdate {
  /** The option as it stands without the series' points: the next update's `previous`. */
  frame: string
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

export function planChartUpdate(previous: string | null, option: RoastChartOption): ChartUpdate {
  const frame = chartFrame(option)
  if (frame !== previous) return { frame, option, settings: REPLACE_WHOLE }
  return {
    frame,
    option: {
      // A label layout follows the chart's width, which the frame does not hold.
      series: option.series.map(({ id, data, labelLayout }) =>
        labelLayout ? { id, data, labelLayout } : { id, data },
      ),
      // It reads the curves' values itself: the one of the previous points would show those.
      tooltip: { formatter: option.tooltip.formatter },
    },
    settings: {},
  }
}
