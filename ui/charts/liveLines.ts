// The live chart's growing curves are stroked on a canvas of their own beneath the chart
// library's: a new sample redraws them there in a few milliseconds, while the chart library, whose
// every update lays out all grids and axes anew (tens of milliseconds), redraws only when its
// grids, axes, markers or reference change.
import type { ChartSeries, RoastChartOption } from './roastChartOption'

/** The series that grow with each sample. */
const LIVE_IDS = new Set(['s-bt', 's-et', 's-ror', 's-target', 'lane-gas', 'lane-fan', 'lane-drum'])

type Point = readonly [number, number | null]

export interface LiveLine {
  id: string
  points: readonly Point[]
  color: string
  width: number
  dash: readonly number[]
  opacity: number
  /** The value holds until the next point (a control lane). */
  step: boolean
  /** The area down to the axis's zero, filled in the line's colour at this opacity. */
  fill: number | null
  xAxisIndex: number
  yAxisIndex: number
  z: number
  /** Text printed right of the newest point. */
  endLabel: { text: string; color: string; font: string } | null
}

/** Where a line's values land on the page: pixel = offset + scale × value, inside `clip`. */
export interface AxisTransform {
  x0: number
  kx: number
  y0: number
  ky: number
  clip: { x: number; y: number; width: number; height: number }
}

/** The chart library's placing of one value on one axis, in pixels. */
export type ToPixel = (
  axis: { xAxisIndex: number } | { yAxisIndex: number },
  value: number,
) => number

/** The transform of a pair of the option's value axes, read from two values on each. */
export function axisTransform(
  toPixel: ToPixel,
  option: Pick<RoastChartOption, 'xAxis' | 'yAxis'>,
  xAxisIndex: number,
  yAxisIndex: number,
): AxisTransform | null {
  const x = option.xAxis.at(xAxisIndex)
  const y = option.yAxis.at(yAxisIndex)
  if (!x || !y) return null
  const [xa, xb, ya, yb] = [x.min, x.max, y.min, y.max].map(Number)
  const [pxa, pxb] = [toPixel({ xAxisIndex }, xa), toPixel({ xAxisIndex }, xb)]
  const [pya, pyb] = [toPixel({ yAxisIndex }, ya), toPixel({ yAxisIndex }, yb)]
  if (![pxa, pxb, pya, pyb].every(Number.isFinite) || !(xb > xa) || !(yb > ya)) return null
  const kx = (pxb - pxa) / (xb - xa)
  const ky = (pyb - pya) / (yb - ya)
  return {
    x0: pxa - kx * xa,
    kx,
    y0: pya - ky * ya,
    ky,
    clip: { x: pxa, y: pyb, width: pxb - pxa, height: pya - pyb },
  }
}

export interface LiveSplit {
  /** What the chart library draws: the option without the growing curves. */
  chart: RoastChartOption
  lines: LiveLine[]
}

// The pointer's list of times, the same array while the axis stays, so the chart library is not
// handed it again.
let pointerSteps: { key: string; data: readonly Point[] } | null = null

// The tooltip points at the nearest point of a series the chart library holds: with the curves
// gone from it, an invisible line at every second carries the pointer.
function pointerSeries(xMax: number, y: number): ChartSeries {
  const key = `${xMax} ${y}`
  if (pointerSteps?.key !== key) {
    const data = Array.from(
      { length: Math.max(0, Math.floor(xMax)) + 1 },
      (_, t) => [t, y] as const,
    )
    pointerSteps = { key, data }
  }
  const { data } = pointerSteps
  return {
    id: 's-pointer',
    type: 'line',
    data,
    silent: true,
    showSymbol: false,
    symbol: 'none',
    lineStyle: { opacity: 0, width: 0 },
    z: 0,
  }
}

function numberOr(value: unknown, fallback: number): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : fallback
}

function textOr(value: unknown, fallback: string): string {
  return typeof value === 'string' || typeof value === 'number' ? String(value) : fallback
}

function lineOf(series: ChartSeries): LiveLine {
  const style = (series.lineStyle ?? {}) as Record<string, unknown>
  const area = series.areaStyle as { opacity?: unknown } | undefined
  const label = series.endLabel as
    | {
        show?: boolean
        formatter?: () => string
        color?: unknown
        fontSize?: unknown
        fontWeight?: unknown
      }
    | undefined
  const text = label?.show && typeof label.formatter === 'function' ? label.formatter() : null
  const color = textOr(style.color, '#888')
  return {
    id: series.id,
    points: series.data as Point[],
    color,
    width: numberOr(style.width, 1.5),
    dash: Array.isArray(style.type) ? (style.type as number[]) : [],
    opacity: numberOr(style.opacity, 1),
    step: Boolean(series.step),
    fill: area ? numberOr(area.opacity, 0.7) : null,
    xAxisIndex: numberOr(series.xAxisIndex, 0),
    yAxisIndex: numberOr(series.yAxisIndex, 0),
    z: numberOr(series.z, 2),
    endLabel:
      typeof text === 'string'
        ? {
            text,
            color: textOr(label?.color, color),
            font: `${textOr(label?.fontWeight, 'normal')} ${numberOr(label?.fontSize, 12)}px sans-serif`,
          }
        : null,
  }
}

/**
 * The live chart's option parted: the growing curves as lines to stroke, the rest for the chart
 * library, whose tooltip then reads through `formatter` (it keeps the formatter it was last
 * handed, which reads the curves of its own redraw).
 */
export function splitLive(
  option: RoastChartOption,
  formatter: (params: unknown) => string,
): LiveSplit {
  const lines: LiveLine[] = []
  const series: ChartSeries[] = []
  for (const s of option.series) {
    if (LIVE_IDS.has(s.id) && s.type === 'line' && Array.isArray(s.data)) lines.push(lineOf(s))
    else series.push(s)
  }
  const yMin = numberOr(option.yAxis[0]?.min, 0)
  series.push(pointerSeries(numberOr(option.xAxis[0]?.max, 0), yMin))
  lines.sort((a, b) => a.z - b.z)
  return { chart: { ...option, series, tooltip: { ...option.tooltip, formatter } }, lines }
}

/** The newest time drawn with a bean temperature, or null. */
export function newestDrawn(lines: readonly LiveLine[]): number | null {
  const points = lines.find((line) => line.id === 's-bt')?.points ?? []
  for (let i = points.length - 1; i >= 0; i--) {
    const [t, v] = points[i]
    if (v !== null) return t
  }
  return null
}

/**
 * Strokes `lines` on `context` (already scaled to the page's pixels), each through the transform
 * of its axes, clipped to its grid. A null value breaks a line, as the chart library breaks it.
 */
export function drawLiveLines(
  context: CanvasRenderingContext2D,
  lines: readonly LiveLine[],
  transformOf: (xAxisIndex: number, yAxisIndex: number) => AxisTransform | null,
): void {
  for (const line of lines) {
    const at = transformOf(line.xAxisIndex, line.yAxisIndex)
    if (!at || line.points.length === 0) continue
    const { y0, clip } = at
    context.save()
    context.beginPath()
    context.rect(clip.x, clip.y, clip.width, clip.height)
    context.clip()
    context.globalAlpha = line.opacity
    context.strokeStyle = line.color
    context.fillStyle = line.color
    context.lineWidth = line.width
    context.lineJoin = 'round'
    context.setLineDash(line.dash)
    const runs = pixelRuns(line, at)
    if (line.fill !== null) {
      context.globalAlpha = line.opacity * line.fill
      context.beginPath()
      for (const run of runs) {
        context.moveTo(run[0], y0)
        for (let i = 0; i < run.length; i += 2) context.lineTo(run[i], run[i + 1])
        context.lineTo(run[run.length - 2], y0)
        context.closePath()
      }
      context.fill()
      context.globalAlpha = line.opacity
    }
    context.beginPath()
    for (const run of runs) {
      context.moveTo(run[0], run[1])
      for (let i = 2; i < run.length; i += 2) context.lineTo(run[i], run[i + 1])
    }
    context.stroke()
    context.restore()
    if (line.endLabel) {
      const last = runs.at(-1)
      if (last) {
        context.save()
        context.font = line.endLabel.font
        context.fillStyle = line.endLabel.color
        context.textBaseline = 'middle'
        context.fillText(line.endLabel.text, last[last.length - 2] + 5, last[last.length - 1])
        context.restore()
      }
    }
  }
}

// The line's points in pixels, one flat [x, y, x, y, …] list per unbroken run; a stepped line
// holds each value until the next point's time.
function pixelRuns(line: LiveLine, { x0, kx, y0, ky }: AxisTransform): number[][] {
  const runs: number[][] = []
  let run: number[] | null = null
  let lastY = 0
  for (const [t, v] of line.points) {
    if (v === null || !Number.isFinite(v)) {
      run = null
      continue
    }
    const x = x0 + kx * t
    const y = y0 + ky * v
    if (!run) {
      run = []
      runs.push(run)
    } else if (line.step) {
      run.push(x, lastY)
    }
    run.push(x, y)
    lastY = y
  }
  return runs
}
