// What the chart prints depends on its width, which only the drawn chart knows: on a narrow one
// the minute labels would run together ("1:002:003:00") and event names a few tens of seconds
// apart would print over each other. So the time axis labels every second or fifth minute, and a
// name that would touch the one before it drops to a row below, or loses its time, or its name.
import { formatClock } from './roastChartOption'
import type { ChartSeries, RoastChartOption } from './roastChartOption'

/** Pixels a character of a label takes at most (12 px text, its box's share included). */
const CHAR_PX = 7.5
const WIDE_CHAR_PX = 13
/** The box a name is printed on: its padding either side. */
const BOX_PX = 6
/** Room kept between labels. */
const GAP_PX = 6
/** A reference's name runs down the plot's top along the left of its line, this wide. */
const ALONG_LINE_PX = 20
const ROW_PX = 17
const MAX_ROWS = 4
/** The plot's sides, as the builder lays out every grid. */
const PLOT_LEFT_PX = 56
const PLOT_SIDES_PX = PLOT_LEFT_PX + 70
/** A name's box on the first row: from this far above the plot's top to `NAME_BOTTOM_PX` above it. */
const NAME_TOP_PX = 19
const NAME_BOTTOM_PX = 5
/** Room kept between a dot's name and an event's. */
const DOT_GAP_PX = 3
/** Above the plot's ends stand the axis names ("°C" left, "°C/m" right): the first row avoids them. */
const AXIS_NAME_PX = { left: 16, right: 26 }
/** Room a minute label ("10:00" at 12 px) needs, its gap included. */
const MINUTE_LABEL_PX = 44
const MINUTE_STEPS = [1, 2, 5, 10]

const WIDE =
  /[\u1100-\u115f\u2e80-\ua4cf\uac00-\ud7a3\uf900-\ufaff\ufe30-\ufe4f\uff00-\uff60\uffe0-\uffe6]/u
let measure: CanvasRenderingContext2D | null | undefined

/** A label's width in pixels as the page prints it (12 px text), estimated where nothing can. */
export function labelWidth(text: string): number {
  if (measure === undefined) {
    measure =
      typeof document === 'undefined' ? null : document.createElement('canvas').getContext('2d')
    if (measure) measure.font = '12px sans-serif'
  }
  const measured = measure?.measureText(text).width
  if (measured) return measured + BOX_PX
  let width = 0
  for (const char of text) width += WIDE.test(char) ? WIDE_CHAR_PX : CHAR_PX
  return width
}

/** "FC · 4:45" without its time: the shorter name tried where the whole does not fit. */
function withoutTime(text: string): string {
  const cut = text.indexOf(' · ')
  return cut > 0 ? text.slice(0, cut) : text
}

interface MarkLineDatum {
  xAxis: number
  label: { formatter: string; position: string; [key: string]: unknown }
  [key: string]: unknown
}

export interface LabelPlace {
  /** 0 at the top, above the plot. */
  row: number
  /** How the name stands to its line: centred, or beside it where it would leave the plot. */
  align: 'center' | 'left' | 'right'
  /** What is printed: the whole text, the name without its time, or nothing (null). */
  text: string | null
  /** Its ends in pixels from the plot's left. */
  left: number
  right: number
}

/**
 * Where each label goes, for labels at `at` (seconds) on an axis of `xMax` seconds drawn `plotPx`
 * wide. Each takes the highest row where it clears the labels already placed; with every row
 * taken, it tries its name without the time, and is left out if that too would touch another.
 */
export function labelPlaces(
  labels: readonly { at: number; text: string }[],
  xMax: number,
  plotPx: number,
): LabelPlace[] {
  const pxPerSecond = xMax > 0 ? plotPx / xMax : 0
  const rowEnds: number[] = [AXIS_NAME_PX.left - GAP_PX]
  const places = new Array<LabelPlace>(labels.length)
  const order = labels.map((_, i) => i).sort((a, b) => labels[a].at - labels[b].at)
  for (const i of order) {
    const x = labels[i].at * pxPerSecond
    const whole = labels[i].text
    const short = withoutTime(whole)
    places[i] = { row: 0, align: 'center', text: null, left: x, right: x }
    for (const text of short === whole ? [whole] : [whole, short]) {
      const width = labelWidth(text)
      // Centred on its line unless that runs it over the axis labels beside the plot.
      const align = x - width / 2 < 0 ? 'left' : x + width / 2 > plotPx ? 'right' : 'center'
      const left = align === 'left' ? x : align === 'right' ? x - width : x - width / 2
      const right = left + width
      const clears = (end: number, row: number) =>
        end + GAP_PX <= left && (row > 0 || right + GAP_PX <= plotPx - AXIS_NAME_PX.right)
      let row = rowEnds.findIndex(clears)
      if (row === -1 && rowEnds.length < MAX_ROWS) row = rowEnds.length
      if (row === -1) continue
      rowEnds[row] = right
      places[i] = { row, align, text, left, right }
      break
    }
  }
  return places
}

/** Minutes between time labels: the fewest that leave each label its room. */
export function minuteStep(xMax: number, plotPx: number): number {
  const minutePx = xMax > 0 ? (plotPx * 60) / xMax : 0
  return (
    MINUTE_STEPS.find((step) => step * minutePx >= MINUTE_LABEL_PX) ??
    MINUTE_STEPS[MINUTE_STEPS.length - 1]
  )
}

/** The option for a chart `width` pixels wide; the option itself is left as it is. */
export function fitToWidth(option: RoastChartOption, width: number): RoastChartOption {
  // a chart handed something other than a roast chart's option draws it as it is
  if (!Array.isArray(option.xAxis) || !Array.isArray(option.series)) return option
  const plotPx = Math.max(1, width - PLOT_SIDES_PX)
  const xMax = Number(option.xAxis[0]?.max) || 0
  const step = minuteStep(xMax, plotPx)
  const fitted =
    step === 1
      ? option
      : {
          ...option,
          xAxis: option.xAxis.map((axis) => ({
            ...axis,
            axisLabel: {
              ...(axis.axisLabel as Record<string, unknown>),
              formatter: (v: number) => (v % (60 * step) === 0 ? formatClock(v) : ''),
            },
          })),
        }
  return staggerMarkerLabels(fitted, plotPx)
}

/**
 * The recorded markers' names staggered over a plot `plotPx` wide: names on the first row stay
 * above the plot, later rows go inside its top, where a reference's name they would cross gives
 * way to them.
 */
function staggerMarkerLabels(option: RoastChartOption, plotPx: number): RoastChartOption {
  const index = option.series.findIndex((s) => s.id === 's-markers')
  if (index === -1) return option
  const markers = option.series[index]
  const markLine = markers.markLine as { data: MarkLineDatum[] } | undefined
  if (!markLine || markLine.data.length === 0) return option
  const xMax = Number(option.xAxis[0]?.max) || 0
  const recorded = markLine.data
    .map((datum, i) => ({ datum, i }))
    .filter(({ datum }) => datum.label.position === 'end')
  const places = labelPlaces(
    recorded.map(({ datum }) => ({ at: datum.xAxis, text: datum.label.formatter })),
    xMax,
    plotPx,
  )
  const data = markLine.data.slice()
  const pxPerSecond = xMax > 0 ? plotPx / xMax : 0
  const inside = places.filter((p) => p.row > 0 && p.text !== null)
  markLine.data.forEach((datum, i) => {
    if (datum.label.position === 'end') return
    const line = datum.xAxis * pxPerSecond
    const crossed = inside.some(
      (p) => p.left < line + GAP_PX && p.right + GAP_PX > line - ALONG_LINE_PX,
    )
    if (crossed) data[i] = { ...datum, label: { ...datum.label, show: false } }
  })
  recorded.forEach(({ datum, i }, k) => {
    const { row, align, text } = places[k]
    if (row === 0 && align === 'center' && text === datum.label.formatter) return
    const label = { ...datum.label }
    if (text === null) label.show = false
    else label.formatter = text
    // Distance along the line from its top end: negative goes down into the plot.
    if (row > 0) label.distance = [0, 5 - ROW_PX * row]
    if (align !== 'center') label.align = align
    data[i] = { ...datum, label }
  })
  const series: ChartSeries[] = option.series.slice()
  series[index] = { ...markers, markLine: { ...markLine, data } }
  const dots = series.findIndex((s) => s.id === 's-dots')
  const top = dots === -1 ? null : option.grid[0]?.top
  if (typeof top === 'number') {
    const names = places.flatMap(({ row, text, left, right }) =>
      text === null
        ? []
        : [
            {
              x: PLOT_LEFT_PX + left,
              y: top - NAME_TOP_PX + ROW_PX * row,
              width: right - left,
              height: NAME_TOP_PX - NAME_BOTTOM_PX,
            },
          ],
    )
    series[dots] = { ...series[dots], labelLayout: clearOfNames(names) }
  }
  return { ...option, series }
}

interface Box {
  x: number
  y: number
  width: number
  height: number
}

const crosses = (a: Box, b: Box) =>
  a.x < b.x + b.width + DOT_GAP_PX &&
  b.x < a.x + a.width + DOT_GAP_PX &&
  a.y < b.y + b.height + DOT_GAP_PX &&
  b.y < a.y + a.height + DOT_GAP_PX

/**
 * ECharts' layout of the dots' names (over their dots): one that would cross an event's name
 * at the plot's top goes below its dot, and further down below the names it would still cross.
 * Where two dots' names still meet, the older one gives way.
 */
function clearOfNames(names: readonly Box[]) {
  return ({ rect, labelRect }: { rect: Box; labelRect: Box }) => {
    const hit = (y: number) => names.filter((name) => crosses({ ...labelRect, y }, name))
    if (hit(labelRect.y).length === 0) return { hideOverlap: true }
    let y = rect.y + rect.height + DOT_GAP_PX
    for (let under = hit(y); under.length > 0; under = hit(y))
      y = Math.max(...under.map((name) => name.y + name.height)) + DOT_GAP_PX + 1
    // Placed whole: an offset from its place over the dot is lost on the window's canvas.
    return {
      x: rect.x + rect.width / 2,
      y,
      align: 'center',
      verticalAlign: 'top',
      hideOverlap: true,
    }
  }
}
