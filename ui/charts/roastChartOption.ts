// The whole roast chart as one chart-library option, rebuilt from the arrays each time: curves,
// rate of rise, control lanes, event markers, the reference ghost, compared roasts, dots and
// analysis markup. The same builder serves the live cockpit and the review dialogs.
import type { AnalysisShape } from './analysisShape'
import type { TempUnit } from '../i18n/useUnits'
import { celsiusToFahrenheit, rorToFahrenheit } from '../i18n/useUnits'
import type { ParsedCurve } from './curvePayload'
import {
  computeRateOfRise,
  gapStarts,
  maskBeforeTurningPoint,
  rorShown,
  smoothSeries,
  turningPointDelaySeconds,
} from './rateOfRise'
import type { RorSmoothing } from './rateOfRise'
import { deriveLiveCurve } from './growingCurve'
import { commonPrefix, joined, noteHead } from './sharedHead'
import { CHART_COLOR_DEFAULTS } from './useChartColors'
import type { ChartColorKey } from './useChartColors'
import { LANE_KEYS } from './useChartLanes'
import type { LaneKey } from './useChartLanes'
import { readableOn, TEXT_BACKGROUND } from './readableColor'

type Values = readonly (number | null)[]

/** Parallel arrays, times in seconds from CHARGE, temperatures in °C. */
export interface RoastChartCurve {
  timex: readonly number[]
  bt: readonly number[]
  et: Values
  target?: Values
  gas?: Values
  fan?: Values
  drum?: Values
}

export interface RoastChartMarker {
  /** Seconds from CHARGE. */
  at: number
  label: string
  color?: string
  /** A marker of the reference curve rather than one recorded. */
  predicted?: boolean
}

export interface CompareCurve {
  name: string
  color: string
  timex: readonly number[]
  bt: readonly number[]
  dashed?: boolean
}

export interface ChartDot {
  x: number
  /** °C. */
  y: number
  label: string
  color: string
}

export interface RoastChartExtras {
  ghost?: ParsedCurve | null
  compare?: readonly CompareCurve[]
  dots?: readonly ChartDot[]
  analysis?: readonly AnalysisShape[]
}

export type ChartLaneFlags = Readonly<Record<LaneKey, boolean>>
export type ChartPalette = Readonly<Record<ChartColorKey, string>>
export interface ChartSmoothing extends RorSmoothing {
  smoothCurves: boolean
}

export interface ChartSeries {
  id: string
  type: 'line' | 'scatter'
  name?: string
  [key: string]: unknown
}

export interface RoastChartOption {
  animation: false
  backgroundColor: 'transparent'
  grid: Record<string, unknown>[]
  xAxis: Record<string, unknown>[]
  yAxis: Record<string, unknown>[]
  series: ChartSeries[]
  tooltip: Record<string, unknown>
  axisPointer: Record<string, unknown>
  [key: string]: unknown
}

/** Axis ranges of the temperature and RoR axes, per unit. */
const AXES = {
  celsius: { temp: [0, 240, '°C'], ror: [-10, 40, '°C/m'] },
  fahrenheit: { temp: [32, 480, '°F'], ror: [-20, 75, '°F/m'] },
} as const

const LANE_AXES: Record<LaneKey, { name: string; max: number; fill: number }> = {
  gas: { name: 'Gas', max: 100, fill: 0.18 },
  fan: { name: 'Fan', max: 100, fill: 0.15 },
  drum: { name: 'Drum', max: 120, fill: 0.12 },
}

/** The smoothing of displayed BT and ET. */
const CURVE_WINDOW = 5
// ECharts 6 shrinks each grid on its own until everything around it fits, which moves a lane
// whose name or time labels stand out a few pixels away from the main plot. Only labels cut off
// at the chart's edge may shrink a grid; the names sit in the margins kept for them.
const GRID_SIDES = { left: 56, right: 70, outerBoundsContain: 'axisLabel' }
/** Pixels above the main plot with lanes shown: an axis name whole above the plot's top. */
const TOP_PX = 32
/** The curves the tooltip reads, by series id, and the names they have unless given others. */
const CURVE_NAMES = {
  's-bt': 'BT',
  's-et': 'ET',
  's-ror': 'RoR',
  'g-bt': 'Target BT',
  'g-et': 'Target ET',
  'g-ror': 'Target RoR',
}
export type CurveId = keyof typeof CURVE_NAMES
const RATE_IDS = new Set(['s-ror', 'g-ror'])

function themeColors(dark: boolean) {
  return dark
    ? {
        axis: 'rgba(255,255,255,0.22)',
        axisText: 'rgba(255,255,255,0.6)',
        split: 'rgba(255,255,255,0.05)',
        target: 'rgba(255,255,255,0.18)',
        marker: 'rgba(255,255,255,0.42)',
        pointer: 'rgba(255,255,255,0.32)',
        pointerLabel: '#3a3a3a',
        laneBackground: 'rgba(255,255,255,0.02)',
        axisName: 'rgba(255,255,255,0.55)',
        tooltipBackground: 'rgba(20,20,20,0.92)',
        tooltipBorder: 'rgba(255,255,255,0.12)',
        tooltipText: '#eee',
        labelBackground: 'rgba(0,0,0,0.55)',
        textBackground: 'rgba(0,0,0,0.55)',
      }
    : {
        axis: 'rgba(0,0,0,0.5)',
        axisText: 'rgba(0,0,0,0.64)',
        split: 'rgba(0,0,0,0.06)',
        target: 'rgba(0,0,0,0.22)',
        marker: 'rgba(0,0,0,0.55)',
        pointer: 'rgba(0,0,0,0.38)',
        pointerLabel: '#2b2b2b',
        laneBackground: 'rgba(0,0,0,0.015)',
        axisName: 'rgba(0,0,0,0.55)',
        tooltipBackground: 'rgba(255,255,255,0.96)',
        tooltipBorder: 'rgba(0,0,0,0.08)',
        tooltipText: '#222',
        labelBackground: 'rgba(255,255,255,0.82)',
        textBackground: 'rgba(255,255,255,0.85)',
      }
}

/** Whole minutes, a colon and two-digit seconds: 545 gives "9:05". */
export function formatClock(seconds: number): string {
  const whole = Math.round(seconds)
  const sign = whole < 0 ? '-' : ''
  const abs = Math.abs(whole)
  return `${sign}${Math.floor(abs / 60)}:${String(abs % 60).padStart(2, '0')}`
}

function finiteOrNull(value: number | null | undefined): number | null {
  return typeof value === 'number' && Number.isFinite(value) ? value : null
}

// A missing ET stays missing; the smoothing widens it by its window. A lost feed (`gaps`) is
// smoothed on either side apart. Values that are no finite number are drawn as none.
function smoothed(
  values: Values,
  on: boolean,
  smoothing: ChartSmoothing,
  gaps: readonly number[],
): Values {
  if (!on) return values
  const numbers = values.map((v) => v ?? NaN)
  return smoothSeries(numbers, CURVE_WINDOW, smoothing.live, smoothing.optimalPostRoast, gaps)
}

function maskedRor(
  timex: readonly number[],
  bt: readonly number[],
  smoothing: RorSmoothing,
): (number | null)[] {
  const ror = computeRateOfRise(timex, bt, smoothing)
  return maskBeforeTurningPoint(timex, bt, ror, turningPointDelaySeconds(smoothing))
}

type Pairs = [number, number | null][]

/** How pairs() turns a value into the one drawn; each step is left out where null. */
interface Shown {
  /** Only where set: the others are drawn as none (rorShown). */
  mask?: Uint8Array | null
  /** A value that is no finite number is drawn as none. */
  finite?: boolean
  /** A unit's conversion of the value. */
  convert?: ((value: number) => number) | null
}

/** Points drawn before, with what they were drawn from. */
interface Drawn {
  pairs: Pairs
  /** Never changed since: arrays derived here, or copies. */
  values: Values
  shown: Shown
}

/**
 * The points of `values` at their times, with a null midway into each gap (`gaps`, from
 * gapStarts) so the line breaks; each value as `shown` says. Of `before`, drawn the same way from
 * times of which the first `same` are these, with the same gaps among them: the points of the
 * values still the same are those very points, and all of them the same are `before.pairs`
 * itself. What the last redraw drew stays the same objects, which the thinning and the chart take
 * as unchanged.
 */
function pairs(
  timex: readonly number[],
  values: Values,
  gaps: readonly number[] = [],
  shown: Shown = {},
  before: Drawn | null = null,
  same = 0,
): Pairs {
  const n = Math.min(timex.length, values.length)
  const mask = shown.mask ?? null
  const finite = shown.finite === true
  const convert = shown.convert ?? null
  let k = 0
  if (before !== null && sameShown(shown, before.shown)) {
    k = commonPrefix(values, before.values, Math.min(same, n))
    const oldMask = before.shown.mask
    if (mask !== null && oldMask) {
      let m = 0
      while (m < k && mask[m] === oldMask[m]) m++
      k = m
    }
  }
  let gap = 0
  while (gap < gaps.length && gaps[gap] < k) gap++
  let inGaps = gap
  while (inGaps < gaps.length && gaps[inGaps] < n) inGaps++
  const added: Pairs = new Array<[number, number | null]>(n - k + inGaps - gap)
  const head = k > 0 && before !== null ? k + gap : 0
  let j = 0
  for (let i = k; i < n; i++) {
    if (gap < inGaps && gaps[gap] === i) {
      added[j++] = [(timex[i - 1] + timex[i]) / 2, null]
      gap++
    }
    let v = values[i]
    if (v === null || (mask !== null && mask[i] === 0) || (finite && !Number.isFinite(v))) v = null
    else if (convert !== null) v = convert(v)
    added[j++] = [timex[i], v ?? null]
  }
  if (before === null || head === 0) return added
  if (added.length === 0 && head === before.pairs.length) return before.pairs
  const out = joined(before.pairs, head, added)
  noteHead(out, before.pairs, head)
  return out
}

// Whether values are drawn the same: masked or not, checked finite or not, the same conversion.
function sameShown(a: Shown, b: Shown): boolean {
  return (
    (a.mask == null) === (b.mask == null) &&
    (a.finite === true) === (b.finite === true) &&
    (a.convert ?? null) === (b.convert ?? null)
  )
}

/** The newest value pairs() draws of `values`, or undefined. */
function newestShown(values: Values, convert: ((value: number) => number) | null) {
  for (let i = values.length - 1; i >= 0; i--) {
    const v = values[i]
    if (v !== null && Number.isFinite(v)) return convert ? convert(v) : v
  }
  return undefined
}

interface GhostPairs extends Partial<Record<LaneKey, Pairs>> {
  et: Pairs
  bt: Pairs
  ror: Pairs
}

// The live chart's last redraw (one live chart is drawn at a time): its times, their gaps and
// its points by series id.
let liveDrawn: {
  times: readonly number[]
  gaps: readonly number[]
  series: Map<string, Drawn>
} | null = null

// How many of the first `same` times have the same gaps in `a` as in `b`: up to the first gap
// that only one of them has.
function gapsAgree(a: readonly number[], b: readonly number[], same: number): number {
  let i = 0
  while (i < a.length && i < b.length && a[i] === b[i] && a[i] < same) i++
  return Math.min(same, a[i] ?? same, b[i] ?? same)
}

// The reference never changes while it is shown, yet the chart is rebuilt every second: its
// points and rate of rise are derived once per reference, unit and smoothing.
const ghostCache = new WeakMap<ParsedCurve, { key: string; pairs: GhostPairs }>()

function ghostPairs(ghost: ParsedCurve, tempUnit: TempUnit, smoothing: RorSmoothing): GhostPairs {
  const key = `${tempUnit} ${smoothing.deltaSpanSeconds} ${smoothing.smoothWindow}`
  const cached = ghostCache.get(ghost)
  if (cached?.key === key) return cached.pairs
  const toTemp = tempUnit === 'fahrenheit' ? celsiusToFahrenheit : null
  const ror = maskedRor(ghost.timex, ghost.bt, {
    ...smoothing,
    live: false,
    optimalPostRoast: true,
  })
  const gaps = gapStarts(ghost.timex)
  const result: GhostPairs = {
    et: pairs(ghost.timex, ghost.et, gaps, { convert: toTemp }),
    bt: pairs(ghost.timex, ghost.bt, gaps, { convert: toTemp }),
    ror: pairs(ghost.timex, ror, gaps, {
      convert: tempUnit === 'fahrenheit' ? rorToFahrenheit : null,
    }),
  }
  for (const lane of LANE_KEYS) {
    const values = ghost[lane]
    if (values) result[lane] = pairs(ghost.timex, values)
  }
  ghostCache.set(ghost, { key, pairs: result })
  return result
}

function lineSeries(
  id: string,
  name: string | undefined,
  data: unknown[],
  style: Record<string, unknown>,
  rest: Record<string, unknown> = {},
): ChartSeries {
  return {
    id,
    ...(name === undefined ? {} : { name }),
    type: 'line',
    data,
    showSymbol: false,
    symbol: 'none',
    lineStyle: style,
    itemStyle: { color: style.color },
    ...rest,
  }
}

export function buildRoastChartOption(
  curve: RoastChartCurve,
  xMax: number,
  markers: readonly RoastChartMarker[],
  extras: RoastChartExtras,
  isDark: boolean,
  tempUnit: TempUnit,
  lanes: ChartLaneFlags,
  palette: ChartPalette,
  smoothing: ChartSmoothing,
  laneNames?: Readonly<Record<LaneKey, string>>,
  curveNames: Readonly<Record<CurveId, string>> = CURVE_NAMES,
): RoastChartOption {
  const theme = themeColors(isDark)
  const textBackground = isDark ? TEXT_BACKGROUND.dark : TEXT_BACKGROUND.light
  // Text in a line's colour: a shade of it that reads on the theme.
  const readable = (color: string) => readableOn(color, textBackground)
  const fahrenheit = tempUnit === 'fahrenheit'
  const toTemp = fahrenheit ? celsiusToFahrenheit : null
  const toRate = fahrenheit ? rorToFahrenheit : null
  const temp = (v: number | null) => (v === null || toTemp === null ? v : toTemp(v))
  const axes = AXES[tempUnit]
  const { timex } = curve
  const gaps = gapStarts(timex)

  // A live curve's derived values are extended from the last redraw, not recomputed.
  const live = smoothing.live
    ? deriveLiveCurve(
        timex,
        curve.bt,
        curve.et,
        smoothing,
        smoothing.smoothCurves,
        CURVE_WINDOW,
        gaps,
      )
    : null
  const delay = turningPointDelaySeconds(smoothing)
  // The live RoR is masked as it is paired; the masked copy would be a whole array per redraw.
  const ror: { values: Values; mask: Uint8Array | null } = live
    ? {
        values: live.ror,
        mask: rorShown(timex, curve.bt, live.ror.length, delay, live.rorGaps),
      }
    : { values: maskedRor(timex, curve.bt, smoothing), mask: null }
  const bt = live ? live.bt : smoothed(curve.bt, smoothing.smoothCurves, smoothing, gaps)
  const et = live ? live.et : smoothed(curve.et, smoothing.smoothCurves, smoothing, gaps)
  // The live chart's points build on the last redraw's, as far as the times are the same and
  // have the same gaps among them.
  const last = live ? liveDrawn : null
  let sameTimes = 0
  if (live && last) {
    sameTimes = live.grew === last.times ? last.times.length : commonPrefix(timex, last.times)
  }
  const sameGapped = last ? gapsAgree(gaps, last.gaps, sameTimes) : 0
  const drawn = new Map<string, Drawn>()
  if (live) liveDrawn = { times: live.times, gaps, series: drawn }
  // `owned`: values derived here, which nothing changes afterwards; others are kept as copies.
  const points = (id: string, values: Values, shown: Shown, withGaps = true, owned = false) => {
    const stretches = withGaps ? gaps : []
    if (!live) return pairs(timex, values, stretches, shown)
    const before = last?.series.get(id) ?? null
    const same = withGaps ? sameGapped : sameTimes
    const result = pairs(timex, values, stretches, shown, before, same)
    drawn.set(id, { pairs: result, values: owned ? values : values.slice(), shown })
    return result
  }
  const ghost = extras.ghost && extras.ghost.timex.length > 1 ? extras.ghost : null
  const shownLanes = LANE_KEYS.filter((key) => lanes[key])

  // Grids: the main plot, then one lane each; only the lowest shows time labels.
  const grid: Record<string, unknown>[] = []
  if (shownLanes.length === 0) {
    grid.push({ ...GRID_SIDES, top: 36, bottom: 28 })
  } else {
    const mainHeight = 100 - 5 - 3 - 13 * shownLanes.length
    // The axis names and the first row of event names stand above the plot: a share of a low
    // chart's height would cut them at its top edge.
    grid.push({ ...GRID_SIDES, top: TOP_PX, bottom: `${100 - 5 - mainHeight}%` })
    shownLanes.forEach((_, i) => {
      grid.push({
        ...GRID_SIDES,
        top: `${5 + mainHeight + 2 + 13 * i}%`,
        height: '11%',
        show: true,
        backgroundColor: theme.laneBackground,
        borderWidth: 0,
      })
    })
  }

  const pointerLabel = (formatter: (value: number) => string) => ({
    label: {
      color: '#fff',
      backgroundColor: theme.pointerLabel,
      formatter: (p: { value: unknown }) => formatter(Number(p.value)),
    },
  })
  const axisLine = { lineStyle: { color: theme.axis } }
  const axisLabel = { color: theme.axisText }
  const nameTextStyle = { color: theme.axisName }

  const xAxis = grid.map((_, i) => ({
    type: 'value',
    gridIndex: i,
    min: 0,
    max: xMax,
    interval: 60,
    // At the bottom, not at the RoR axis's zero when the temperature axis has none (°F).
    axisLine: { ...axisLine, onZero: false },
    axisTick: { show: i === grid.length - 1 },
    axisLabel: {
      ...axisLabel,
      show: i === grid.length - 1,
      // A narrow chart has no room for every minute: labels that would touch are left out.
      hideOverlap: true,
      formatter: (v: number) => (v % 60 === 0 ? formatClock(v) : ''),
    },
    splitLine: { lineStyle: { color: theme.split } },
    axisPointer: pointerLabel(formatClock),
  }))

  const yAxis: Record<string, unknown>[] = [
    {
      type: 'value',
      gridIndex: 0,
      min: axes.temp[0],
      max: axes.temp[1],
      name: axes.temp[2],
      nameTextStyle,
      axisLine,
      axisLabel,
      splitLine: { lineStyle: { color: theme.split } },
      axisPointer: pointerLabel((v) => `${Math.round(v)}°`),
    },
    {
      type: 'value',
      gridIndex: 0,
      position: 'right',
      min: axes.ror[0],
      max: axes.ror[1],
      name: axes.ror[2],
      nameTextStyle,
      axisLine,
      axisLabel,
      splitLine: { show: false },
      axisPointer: pointerLabel((v) => String(Math.round(v))),
    },
    ...shownLanes.map((key, i) => ({
      type: 'value',
      gridIndex: i + 1,
      min: 0,
      max: LANE_AXES[key].max,
      // Inside the lane's top left, level: a lane is too low for a turned name in every language.
      name: laneNames?.[key] ?? LANE_AXES[key].name,
      nameLocation: 'end',
      nameRotate: 0,
      nameGap: -2,
      nameTextStyle: {
        color: readable(palette[key]),
        fontWeight: 600,
        align: 'left',
        verticalAlign: 'top',
        backgroundColor: theme.labelBackground,
        padding: [1, 4],
        borderRadius: 3,
      },
      axisLine,
      // a lane is a few tens of pixels high on a small window: labels that would touch go
      axisLabel: { ...axisLabel, showMinLabel: false, hideOverlap: true },
      splitLine: { lineStyle: { color: theme.split } },
    })),
  ]

  const series: ChartSeries[] = []

  const target = curve.target ?? []
  if (target.some((v) => v !== null && v !== 0)) {
    const color = palette.target !== CHART_COLOR_DEFAULTS.target ? palette.target : theme.target
    series.push(
      lineSeries(
        's-target',
        'Target',
        points('s-target', target, { convert: toTemp }),
        {
          color,
          width: 1.5,
          type: [4, 4],
        },
        { z: 1 },
      ),
    )
  }
  series.push(
    lineSeries(
      's-et',
      curveNames['s-et'],
      points('s-et', et, { finite: true, convert: toTemp }, true, live !== null),
      { color: palette.et, width: 1.8 },
      { z: 2 },
    ),
  )
  const lastBt = newestShown(bt, toTemp)
  series.push(
    lineSeries(
      's-bt',
      curveNames['s-bt'],
      points('s-bt', bt, { finite: true, convert: toTemp }, true, live !== null),
      { color: palette.bt, width: 2.5 },
      {
        z: 4,
        endLabel: {
          show: lastBt !== undefined,
          // A function, which the chart's frame leaves out: a new reading is no new frame.
          formatter: literal(`● ${lastBt === undefined ? '' : Math.round(lastBt)}°`),
          color: readable(palette.bt),
          fontSize: 12,
          fontWeight: 600,
        },
      },
    ),
  )
  series.push(
    lineSeries(
      's-ror',
      curveNames['s-ror'],
      points('s-ror', ror.values, { mask: ror.mask, convert: toRate }, true, live !== null),
      { color: palette.ror, width: 1.3 },
      {
        z: 3,
        yAxisIndex: 1,
      },
    ),
  )

  const ghostData = ghost ? ghostPairs(ghost, tempUnit, smoothing) : null
  if (ghostData) {
    const dashed = [6, 4]
    series.push(
      lineSeries(
        'g-et',
        curveNames['g-et'],
        ghostData.et,
        { color: palette.et, width: 1.5, opacity: 0.38, type: dashed },
        { z: 1, silent: true },
      ),
      lineSeries(
        'g-bt',
        curveNames['g-bt'],
        ghostData.bt,
        { color: palette.bt, width: 2, opacity: 0.45, type: dashed },
        { z: 1 },
      ),
      lineSeries(
        'g-ror',
        curveNames['g-ror'],
        ghostData.ror,
        { color: palette.ror, width: 1.2, opacity: 0.38, type: dashed },
        { z: 1, yAxisIndex: 1 },
      ),
    )
  }

  series.push({
    id: 's-markers',
    type: 'scatter',
    data: [],
    silent: true,
    markLine: {
      silent: true,
      symbol: 'none',
      animation: false,
      data: markers.map((m) => {
        const color = m.color ?? theme.marker
        return {
          xAxis: m.at,
          lineStyle: m.predicted
            ? { color, type: [3, 3], opacity: 0.6, width: 1 }
            : { color, type: 'solid', opacity: 0.5, width: 1 },
          label: {
            formatter: m.label,
            color: readable(color),
            position: m.predicted ? 'insideEndTop' : 'end',
            // whole: the line's opacity would otherwise fade its name too
            opacity: m.predicted ? 0.7 : 1,
            // on a box: a label moved down to clear its neighbour sits over the curves
            backgroundColor: theme.labelBackground,
            padding: [1, 3],
            borderRadius: 3,
          },
        }
      }),
    },
  })

  for (const [i, entry] of (extras.compare ?? []).entries()) {
    series.push(
      lineSeries(
        `cmp-${i}`,
        entry.name,
        pairs(entry.timex, entry.bt, [], { convert: toTemp }),
        entry.dashed
          ? { color: entry.color, width: 1.6, opacity: 0.75, type: [5, 4] }
          : { color: entry.color, width: 1.5, opacity: 0.6 },
        { z: entry.dashed ? 3 : 2 },
      ),
    )
  }

  if (extras.dots && extras.dots.length > 0) {
    series.push({
      id: 's-dots',
      name: 'events',
      type: 'scatter',
      z: 6,
      symbolSize: 9,
      // Newest first: where two names would print over each other, ECharts keeps the first
      // and the newest event is the one the roaster just marked (its time stays at the top).
      data: [...extras.dots]
        .sort((a, b) => b.x - a.x)
        .map((d) => ({
          value: [d.x, temp(d.y)],
          itemStyle: { color: d.color, borderColor: '#fff', borderWidth: 1.5 },
          label: { formatter: literal(d.label), color: readable(d.color) },
        })),
      label: {
        show: true,
        position: 'top',
        fontSize: 10,
        fontWeight: 700,
        backgroundColor: theme.labelBackground,
        padding: [1, 3],
        borderRadius: 3,
      },
      labelLayout: { hideOverlap: true },
    })
  }

  if (extras.analysis && extras.analysis.length > 0) {
    series.push(...analysisSeries(extras.analysis, temp, theme.textBackground))
  }

  shownLanes.forEach((key, i) => {
    series.push(
      lineSeries(
        `lane-${key}`,
        key,
        points(`lane-${key}`, curve[key] ?? [], {}, false),
        { color: palette[key], width: 1.5 },
        {
          z: 5,
          step: 'end',
          xAxisIndex: i + 1,
          yAxisIndex: i + 2,
          areaStyle: { color: palette[key], opacity: LANE_AXES[key].fill },
        },
      ),
    )
  })
  if (ghostData) {
    shownLanes.forEach((key, i) => {
      const values = ghostData[key]
      if (!values) return
      series.push(
        lineSeries(
          `g-lane-${key}`,
          `Target ${key}`,
          values,
          { color: palette[key], width: 1.2, opacity: 0.5, type: [5, 4] },
          { z: 4, step: 'end', xAxisIndex: i + 1, yAxisIndex: i + 2 },
        ),
      )
    })
  }

  return {
    animation: false,
    backgroundColor: 'transparent',
    grid,
    xAxis,
    yAxis,
    series,
    tooltip: {
      trigger: 'axis',
      backgroundColor: theme.tooltipBackground,
      borderColor: theme.tooltipBorder,
      textStyle: { color: theme.tooltipText },
      axisPointer: {
        type: 'cross',
        snap: true,
        lineStyle: { color: theme.pointer, type: 'dashed' },
        crossStyle: { color: theme.pointer, type: 'dashed' },
      },
      formatter: (params: TooltipParam | TooltipParam[]) => {
        const first = Array.isArray(params) ? params.at(0) : params
        return first ? tooltipText(Number(first.axisValue), tooltipCurves(series)) : ''
      },
    },
    axisPointer: { link: [{ xAxisIndex: 'all' }] },
  }
}

interface TooltipParam {
  axisValue?: unknown
}

/** A curve the tooltip reads: points in time order. */
export interface TooltipCurve {
  name: string
  color: string
  /** A rate of rise: its value has no degree sign. */
  rate: boolean
  points: readonly (readonly [number, number | null])[]
}

function tooltipCurves(series: readonly ChartSeries[]): TooltipCurve[] {
  const curves: TooltipCurve[] = []
  for (const s of series) {
    if (!s.name || !Object.hasOwn(CURVE_NAMES, s.id)) continue
    const style = s.lineStyle as { color?: unknown } | undefined
    curves.push({
      name: s.name,
      rate: RATE_IDS.has(s.id),
      color: typeof style?.color === 'string' ? style.color : 'currentColor',
      points: s.data as [number, number | null][],
    })
  }
  return curves
}

/** The value of the point nearest `time`, or null outside the curve's time span. */
export function valueAt(points: TooltipCurve['points'], time: number): number | null {
  const n = points.length
  if (n === 0 || !(time >= points[0][0] && time <= points[n - 1][0])) return null
  let lo = 0
  let hi = n - 1
  while (hi - lo > 1) {
    const mid = (lo + hi) >> 1
    if (points[mid][0] <= time) lo = mid
    else hi = mid
  }
  const nearest = time - points[lo][0] <= points[hi][0] - time ? lo : hi
  return finiteOrNull(points[nearest][1])
}

/**
 * The tooltip's HTML: the time, then each named curve with a value there. The chart library
 * hands over only the curves with a point closest to the pointer, and the live curve and the
 * reference are sampled at different times: so each curve is read here at the pointer's time.
 */
export function tooltipText(time: number, curves: readonly TooltipCurve[]): string {
  const lines = [formatClock(time)]
  for (const curve of curves) {
    const value = valueAt(curve.points, time)
    if (value === null) continue
    const dot = `<span style="display:inline-block;width:8px;height:8px;border-radius:50%;margin-right:6px;background:${curve.color}"></span>`
    lines.push(`${dot}${curve.name} ${Math.round(value)}${curve.rate ? '' : '°'}`)
  }
  return lines.join('<br/>')
}

/**
 * A label that prints `text` as written: a string formatter would read "{a}" or "{c}" in a note
 * as the chart library's placeholders.
 */
function literal(text: string): () => string {
  return () => text
}

function coordinate(value: unknown): number {
  return typeof value === 'number' && Number.isFinite(value) ? value : 0
}

function analysisSeries(
  shapes: readonly AnalysisShape[],
  temp: (v: number | null) => number | null,
  textBackground: string,
): ChartSeries[] {
  const lines: Record<string, unknown>[] = []
  const trends: ChartSeries[] = []
  const texts: Record<string, unknown>[] = []
  for (const shape of shapes) {
    // Stored markup is read back unchecked: a missing coordinate counts as 0.
    const at = shape as Partial<Record<'x' | 'y' | 'x2' | 'y2', unknown>>
    const x = coordinate(at.x)
    const y = coordinate(at.y)
    if (shape.kind === 'hline') {
      const shown = temp(y) ?? 0
      lines.push({
        yAxis: shown,
        lineStyle: { color: shape.color, type: 'dashed', width: 1.2 },
        label: {
          formatter: `${Math.round(shown)}°`,
          color: shape.color,
          position: 'insideStartTop',
        },
      })
    } else if (shape.kind === 'vline') {
      lines.push({
        xAxis: x,
        lineStyle: { color: shape.color, type: 'dashed', width: 1.2 },
        label: { formatter: formatClock(x), color: shape.color, position: 'end' },
      })
    } else if (shape.kind === 'trend') {
      trends.push({
        id: `trend-${shape.id}`,
        name: `trend-${shape.id}`,
        type: 'line',
        silent: true,
        z: 5,
        symbol: 'circle',
        symbolSize: 6,
        showSymbol: true,
        data: [
          [x, temp(y)],
          [coordinate(at.x2), temp(coordinate(at.y2))],
        ],
        lineStyle: { color: shape.color, width: 1.4 },
        itemStyle: { color: shape.color },
      })
    } else {
      texts.push({
        value: [x, temp(y)],
        itemStyle: { color: shape.color },
        label: { formatter: literal(shape.text), color: shape.color },
      })
    }
  }
  return [
    {
      id: 's-analysis-lines',
      name: 's-analysis-lines',
      type: 'line',
      data: [],
      silent: true,
      markLine: { silent: true, symbol: 'none', animation: false, data: lines },
    },
    ...trends,
    {
      id: 's-analysis-text',
      name: 's-analysis-text',
      type: 'scatter',
      silent: true,
      z: 6,
      symbolSize: 6,
      data: texts,
      label: {
        show: true,
        position: 'top',
        fontSize: 11,
        backgroundColor: textBackground,
        padding: [2, 4],
        borderRadius: 3,
      },
    },
  ]
}
