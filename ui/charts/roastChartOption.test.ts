import { afterEach, describe, expect, it } from 'vitest'
import { nextTick } from 'vue'
import type { AnalysisShape } from './analysisShape'
import type { ParsedCurve } from './curvePayload'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { buildRoastChartOption, tooltipText } from './roastChartOption'
import type {
  ChartLaneFlags,
  ChartSeries,
  ChartSmoothing,
  RoastChartCurve,
  RoastChartExtras,
  RoastChartOption,
} from './roastChartOption'
import { contrastOf, TEXT_BACKGROUND } from './readableColor'
import { CHART_COLOR_DEFAULTS } from './useChartColors'
import { useChartLanes } from './useChartLanes'
import { useRoastChartOption } from './useRoastChartOption'

const smoothing: ChartSmoothing = {
  deltaSpanSeconds: 15,
  smoothWindow: 7,
  live: false,
  optimalPostRoast: true,
  smoothCurves: false,
}
const allLanes: ChartLaneFlags = { gas: true, fan: true, drum: true }
const noLanes: ChartLaneFlags = { gas: false, fan: false, drum: false }

function seconds(to: number, step = 2): number[] {
  return Array.from({ length: Math.floor(to / step) + 1 }, (_, i) => i * step)
}

// A roast that dips to 100 °C at 60 s and rises 10 °C a minute after it.
const times = seconds(600)
const roast: RoastChartCurve = {
  timex: times,
  bt: times.map((t) => (t <= 60 ? 200 - (100 * t) / 60 : 100 + (t - 60) / 6)),
  et: times.map((t) => (t === 300 ? null : 230)),
  target: times.map((t) => (t < 100 ? 0 : 180)),
  gas: times.map((t) => (t < 300 ? 60 : 40)),
  fan: times.map(() => 30),
  drum: times.map(() => 55),
}

const ghost: ParsedCurve = {
  timex: roast.timex.slice(),
  bt: roast.bt.slice(),
  et: roast.et.slice(),
  gas: times.map(() => 50),
  fan: null,
  drum: null,
  events: [],
}

const analysis: AnalysisShape[] = [
  { kind: 'hline', y: 200, color: '#f59e0b', id: 'a_1' },
  { kind: 'vline', x: 545, color: '#38bdf8', id: 'a_2' },
  { kind: 'trend', x: 60, y: 100, x2: 300, y2: 140, color: '#a3e635', id: 'a_3' },
  { kind: 'text', x: 400, y: 180, text: 'Gas down', color: '#f472b6', id: 'a_4' },
]

const extras: RoastChartExtras = {
  ghost,
  compare: [
    { name: 'House espresso', color: '#94a3b8', timex: times, bt: roast.bt, dashed: true },
    { name: '#12', color: '#e879f9', timex: times, bt: roast.bt },
  ],
  dots: [{ x: 60, y: 100, label: 'TP 1:00', color: '#ff7a45' }],
  analysis,
}

function build(
  overrides: {
    curve?: RoastChartCurve
    extras?: RoastChartExtras
    dark?: boolean
    unit?: 'celsius' | 'fahrenheit'
    lanes?: ChartLaneFlags
    palette?: Partial<Record<keyof typeof CHART_COLOR_DEFAULTS, string>>
  } = {},
): RoastChartOption {
  return buildRoastChartOption(
    overrides.curve ?? roast,
    780,
    [
      { at: 0, label: 'CHARGE · 0:00', color: '#5fd97e' },
      { at: 545, label: 'FC · 9:05', color: '#f472b6' },
      { at: 600, label: 'DROP 10:00', color: '#ff4d5e', predicted: true },
      { at: 120, label: 'NOTE' },
    ],
    overrides.extras ?? extras,
    overrides.dark ?? true,
    overrides.unit ?? 'celsius',
    overrides.lanes ?? allLanes,
    { ...CHART_COLOR_DEFAULTS, ...overrides.palette },
    smoothing,
  )
}

function series(option: RoastChartOption, id: string): ChartSeries {
  const found = option.series.find((s) => s.id === id)
  if (!found) throw new Error(`no series ${id}`)
  return found
}

function points(s: ChartSeries): [number, number | null][] {
  return s.data as [number, number | null][]
}

function at(s: ChartSeries, time: number): number | null {
  return points(s).find(([t]) => t === time)?.[1] ?? null
}

afterEach(removeFakeShell)

describe('roast chart option', () => {
  it('holds every series in its fixed order with ids, names and axes', () => {
    const option = build()
    expect(option.series.map((s) => [s.id, s.name ?? null])).toEqual([
      ['s-target', 'Target'],
      ['s-et', 'ET'],
      ['s-bt', 'BT'],
      ['s-ror', 'RoR'],
      ['g-et', 'Target ET'],
      ['g-bt', 'Target BT'],
      ['g-ror', 'Target RoR'],
      ['s-markers', null],
      ['cmp-0', 'House espresso'],
      ['cmp-1', '#12'],
      ['s-dots', 'events'],
      ['s-analysis-lines', 's-analysis-lines'],
      ['trend-a_3', 'trend-a_3'],
      ['s-analysis-text', 's-analysis-text'],
      ['lane-gas', 'gas'],
      ['lane-fan', 'fan'],
      ['lane-drum', 'drum'],
      // The ghost carries gas only.
      ['g-lane-gas', 'Target gas'],
    ])
    // Lanes sit on their own grids and axes; RoR and its ghost on the right axis.
    expect(
      option.series
        .filter((s) => s.xAxisIndex !== undefined || s.yAxisIndex !== undefined)
        .map((s) => [s.id, s.xAxisIndex ?? 0, s.yAxisIndex]),
    ).toEqual([
      ['s-ror', 0, 1],
      ['g-ror', 0, 1],
      ['lane-gas', 1, 2],
      ['lane-fan', 2, 3],
      ['lane-drum', 3, 4],
      ['g-lane-gas', 1, 2],
    ])
    expect(option.yAxis.map((a) => [a.name, a.min, a.max])).toEqual([
      ['°C', 0, 240],
      ['°C/m', -10, 40],
      ['Gas', 0, 100],
      ['Fan', 0, 100],
      ['Drum', 0, 120],
    ])
    expect(option.xAxis.map((a) => [a.min, a.max, a.interval])).toEqual(Array(4).fill([0, 780, 60]))
    expect(option).toMatchObject({ animation: false, backgroundColor: 'transparent' })
    expect(option.axisPointer).toEqual({ link: [{ xAxisIndex: 'all' }] })
    expect(option.tooltip).toMatchObject({
      trigger: 'axis',
      axisPointer: { type: 'cross', snap: true },
    })
  })

  it('without a ghost, extras or a target, only the roast’s own series remain', () => {
    const option = build({
      extras: { ghost: { ...ghost, timex: [0], bt: [100], et: [null] } },
      curve: { ...roast, target: roast.timex.map(() => 0) },
      lanes: { gas: false, fan: true, drum: false },
    })
    expect(option.series.map((s) => s.id)).toEqual([
      's-et',
      's-bt',
      's-ror',
      's-markers',
      'lane-fan',
    ])
  })

  it.each([
    [
      'dark',
      true,
      {
        axis: 'rgba(255,255,255,0.22)',
        axisText: 'rgba(255,255,255,0.6)',
        split: 'rgba(255,255,255,0.05)',
        target: 'rgba(255,255,255,0.18)',
        marker: 'rgba(255,255,255,0.42)',
        pointer: 'rgba(255,255,255,0.32)',
        pointerLabel: '#3a3a3a',
        lane: 'rgba(255,255,255,0.02)',
        axisName: 'rgba(255,255,255,0.55)',
        tooltip: ['rgba(20,20,20,0.92)', 'rgba(255,255,255,0.12)', '#eee'],
        dotLabel: 'rgba(0,0,0,0.55)',
        textLabel: 'rgba(0,0,0,0.55)',
      },
    ],
    [
      'light',
      false,
      {
        axis: 'rgba(0,0,0,0.5)',
        axisText: 'rgba(0,0,0,0.64)',
        split: 'rgba(0,0,0,0.06)',
        target: 'rgba(0,0,0,0.22)',
        marker: 'rgba(0,0,0,0.55)',
        pointer: 'rgba(0,0,0,0.38)',
        pointerLabel: '#2b2b2b',
        lane: 'rgba(0,0,0,0.015)',
        axisName: 'rgba(0,0,0,0.55)',
        tooltip: ['rgba(255,255,255,0.96)', 'rgba(0,0,0,0.08)', '#222'],
        dotLabel: 'rgba(255,255,255,0.82)',
        textLabel: 'rgba(255,255,255,0.85)',
      },
    ],
  ])('%s theme colours', (_, dark, c) => {
    const option = build({ dark })
    expect(option.xAxis[3]).toMatchObject({
      axisLine: { lineStyle: { color: c.axis }, onZero: false },
      axisLabel: { color: c.axisText, show: true, hideOverlap: true },
      splitLine: { lineStyle: { color: c.split } },
      axisPointer: { label: { color: '#fff', backgroundColor: c.pointerLabel } },
    })
    expect(option.yAxis[0]).toMatchObject({ nameTextStyle: { color: c.axisName } })
    expect(option.grid.slice(1).map((g) => g.backgroundColor)).toEqual([c.lane, c.lane, c.lane])
    expect(series(option, 's-target').lineStyle).toMatchObject({ color: c.target, type: [4, 4] })
    const marks = (series(option, 's-markers').markLine as { data: Record<string, unknown>[] }).data
    expect(marks[3]).toMatchObject({
      lineStyle: { color: c.marker },
      label: { color: c.marker, backgroundColor: c.dotLabel },
    })
    expect(option.tooltip).toMatchObject({
      backgroundColor: c.tooltip[0],
      borderColor: c.tooltip[1],
      textStyle: { color: c.tooltip[2] },
      axisPointer: { lineStyle: { color: c.pointer, type: 'dashed' } },
    })
    expect(series(option, 's-dots').label).toMatchObject({ backgroundColor: c.dotLabel })
    expect(series(option, 's-analysis-text').label).toMatchObject({
      backgroundColor: c.textLabel,
    })
    // A chosen target colour is used in both themes.
    const custom = build({ dark, palette: { target: '#123456' } })
    expect(series(custom, 's-target').lineStyle).toMatchObject({ color: '#123456' })
  })

  it.each([
    ['dark', true, TEXT_BACKGROUND.dark],
    ['light', false, TEXT_BACKGROUND.light],
  ])('%s theme: text in a line colour reads at 4.5:1, the lines keep theirs', (_, dark, bg) => {
    // The light defaults (ET teal, dry-end yellow) sit at 1.4:1 on white.
    const palette = { bt: '#5eead4', gas: '#ffd166', drum: '#a0a4af' }
    const option = build({ dark, palette })
    const marks = (series(option, 's-markers').markLine as { data: Record<string, unknown>[] }).data
    const texts = [
      ...marks.slice(0, 3).map((m) => (m.label as { color: string }).color),
      (series(option, 's-bt').endLabel as { color: string }).color,
      ...option.yAxis.slice(2).map((a) => (a.nameTextStyle as { color: string }).color),
      ...(series(option, 's-dots').data as { label: { color: string } }[]).map(
        (d) => d.label.color,
      ),
    ]
    for (const text of texts) expect(contrastOf(text, bg), text).toBeGreaterThanOrEqual(4.5)
    expect(series(option, 's-bt').lineStyle).toMatchObject({ color: '#5eead4' })
    expect(series(option, 'lane-gas').lineStyle).toMatchObject({ color: '#ffd166' })
    expect(marks[1].lineStyle).toMatchObject({ color: '#f472b6' })
  })

  it.each([
    ['no lanes', noLanes, [{ top: 36, bottom: 28 }]],
    [
      'one lane',
      { gas: false, fan: false, drum: true },
      [
        { top: 32, bottom: '16%' },
        { top: '86%', height: '11%' },
      ],
    ],
    [
      'three lanes',
      allLanes,
      [
        { top: 32, bottom: '42%' },
        { top: '60%', height: '11%' },
        { top: '73%', height: '11%' },
        { top: '86%', height: '11%' },
      ],
    ],
  ])('%s: grids', (_, lanes, grids) => {
    const option = build({ lanes })
    expect(option.grid).toMatchObject(grids.map((g) => ({ left: 56, right: 70, ...g })))
    // Only the lowest time axis is labelled.
    expect(option.xAxis.map((a) => (a.axisLabel as { show: boolean }).show)).toEqual(
      grids.map((_g, i) => i === grids.length - 1),
    )
  })

  it('converts to Fahrenheit: 100 °C shows 212, 10 °C/min shows 18, 200 °C markup reads 392°', () => {
    const flat = { ...roast, bt: roast.bt.map(() => 100) }
    const f = build({ unit: 'fahrenheit', curve: flat })
    expect(at(series(f, 's-bt'), 300)).toBe(212)
    expect((series(f, 's-bt').endLabel as { formatter: () => string }).formatter()).toBe('● 212°')
    expect(f.yAxis.slice(0, 2).map((a) => [a.name, a.min, a.max])).toEqual([
      ['°F', 32, 480],
      ['°F/m', -20, 75],
    ])
    const rising = build({ unit: 'fahrenheit' })
    expect(at(series(rising, 's-ror'), 400)).toBeCloseTo(18, 6)
    expect(at(series(rising, 'g-ror'), 400)).toBeCloseTo(18, 6)
    expect(at(series(rising, 's-ror'), 40)).toBeNull()
    const lines = series(rising, 's-analysis-lines').markLine as { data: Record<string, unknown>[] }
    expect(lines.data[0]).toMatchObject({ yAxis: 392, label: { formatter: '392°' } })
    // Lanes are not temperatures.
    expect(at(series(rising, 'lane-gas'), 300)).toBe(40)
  })

  it('derives the reference’s rate afresh when the RoR settings change, though it is kept', () => {
    const rate = (option: RoastChartOption) => points(series(option, 'g-ror'))
    const withSpan = (deltaSpanSeconds: number, reference: ParsedCurve) =>
      buildRoastChartOption(
        roast,
        780,
        [],
        { ghost: reference },
        true,
        'celsius',
        noLanes,
        CHART_COLOR_DEFAULTS,
        { ...smoothing, deltaSpanSeconds, smoothWindow: 1 },
      )
    const first = rate(withSpan(15, ghost))
    const changed = rate(withSpan(4, ghost))
    expect(changed).toEqual(rate(withSpan(4, { ...ghost })))
    expect(changed).not.toEqual(first)
  })

  it('keeps an ET gap when the curves are smoothed', () => {
    const option = buildRoastChartOption(
      roast,
      780,
      [],
      {},
      true,
      'celsius',
      noLanes,
      CHART_COLOR_DEFAULTS,
      {
        ...smoothing,
        smoothCurves: true,
      },
    )
    expect(at(series(option, 's-et'), 300)).toBeNull()
    expect(at(series(option, 's-et'), 200)).toBeCloseTo(230, 9)
  })

  it.each([
    ['live', { ...smoothing, live: true, smoothCurves: true }],
    ['in review', { ...smoothing, smoothCurves: true }],
  ])('breaks the lines at a lost feed and draws no rate across it, %s', (_, s) => {
    // No reading from 400 s to 440 s, the bean 8 °C hotter after it; so for the reference too.
    const timex = times.map((t) => (t > 400 ? t + 40 : t))
    const bt = timex.map((t, i) => roast.bt[i] + (t > 400 ? 8 : 0))
    const lost: RoastChartCurve = { ...roast, timex, bt, et: roast.et.map(() => 230) }
    const ghosted = { ...ghost, timex, bt }
    const option = buildRoastChartOption(
      lost,
      780,
      [],
      { ghost: ghosted },
      true,
      'celsius',
      noLanes,
      CHART_COLOR_DEFAULTS,
      s,
    )
    for (const id of ['s-bt', 's-et', 's-ror', 's-target', 'g-bt', 'g-ror']) {
      const data = points(series(option, id))
      const gap = data.findIndex(([t]) => t > 400 && t < 442)
      expect({ id, point: data[gap] }).toEqual({ id, point: [421, null] })
      expect(data[gap + 1][0]).toBe(442)
    }
    // Smoothing starts afresh: the first point back is not pulled towards the 8 °C cooler side.
    expect(at(series(option, 's-bt'), 442)).toBeCloseTo(bt[201], 0)
    // The RoR comes back once settled, 15 + 6 s later, near 10 °C/min with no jump in it.
    const ror = points(series(option, 's-ror')).filter(([t, v]) => t > 400 && v !== null)
    expect(ror[0][0]).toBe(464)
    for (const [, v] of ror) expect(v).toBeCloseTo(10, 0)
  })

  it('draws recorded markers solid and predicted ones dashed', () => {
    const box = { backgroundColor: 'rgba(0,0,0,0.55)', padding: [1, 3], borderRadius: 3 }
    const marks = (series(build(), 's-markers').markLine as { data: Record<string, unknown>[] })
      .data
    expect(marks.slice(1, 3)).toEqual([
      {
        xAxis: 545,
        lineStyle: { color: '#f472b6', type: 'solid', opacity: 0.5, width: 1 },
        label: { formatter: 'FC · 9:05', color: '#f472b6', position: 'end', opacity: 1, ...box },
      },
      {
        xAxis: 600,
        lineStyle: { color: '#ff4d5e', type: [3, 3], opacity: 0.6, width: 1 },
        label: {
          formatter: 'DROP 10:00',
          color: '#ff4d5e',
          position: 'insideEndTop',
          opacity: 0.7,
          ...box,
        },
      },
    ])
  })

  it('draws markup in its colours; a missing coordinate counts as 0', () => {
    const option = build({
      extras: {
        analysis: [
          ...analysis,
          { kind: 'vline', color: '#c084fc', id: 'a_5' } as unknown as AnalysisShape,
        ],
      },
    })
    const lines = (series(option, 's-analysis-lines').markLine as { data: unknown[] }).data
    expect(lines).toMatchObject([
      { yAxis: 200, lineStyle: { color: '#f59e0b', type: 'dashed' }, label: { formatter: '200°' } },
      { xAxis: 545, lineStyle: { color: '#38bdf8' }, label: { formatter: '9:05' } },
      { xAxis: 0, label: { formatter: '0:00' } },
    ])
    expect(series(option, 'trend-a_3')).toMatchObject({
      data: [
        [60, 100],
        [300, 140],
      ],
      symbolSize: 6,
      silent: true,
      lineStyle: { color: '#a3e635', width: 1.4 },
    })
    const [note] = series(option, 's-analysis-text').data as {
      label: { formatter: () => string }
    }[]
    expect(note).toMatchObject({
      value: [400, 180],
      itemStyle: { color: '#f472b6' },
      label: { color: '#f472b6' },
    })
    expect(note.label.formatter()).toBe('Gas down')
  })

  it('the tooltip lists the named curves that have a value, RoR without a degree sign', () => {
    const curve = (name: string, color: string, points: [number, number | null][]) => ({
      name,
      color,
      points,
      rate: name.endsWith('RoR'),
    })
    const text = tooltipText(545, [
      curve('BT', '#ff7a45', [
        [540, 199],
        [546, 201.4],
      ]),
      curve('ET', '#5eead4', [[545, null]]),
      curve('RoR', '#b48cf2', [[545, 8.6]]),
      // ends before the pointer
      curve('Target ET', '#5eead4', [[500, 230]]),
      curve('Target RoR', '#b48cf2', [
        [530, 9.4],
        [560, 12],
      ]),
    ])
    const lines = text.split('<br/>').map((l) => l.replace(/<span[^>]*><\/span>/, ''))
    expect(lines).toEqual(['9:05', 'BT 201°', 'RoR 9', 'Target RoR 9'])
    expect(text).toContain('background:#ff7a45')
  })
})

describe('chart settings', () => {
  it('lanes follow their settings; the option follows lanes and unit', async () => {
    localStorage.clear()
    localStorage.setItem('brovika.lanes.gas', 'false')
    localStorage.setItem('brovika.lanes.fan', 'maybe')
    localStorage.setItem('brovika.units.temperature', 'celsius')
    const shell = installFakeShell({ settings: {} })
    resetStores()
    const lanes = useChartLanes()
    expect([lanes.gas.value, lanes.fan.value, lanes.drum.value, lanes.visibleCount.value]).toEqual([
      false,
      true,
      true,
      2,
    ])
    const { option } = useRoastChartOption(
      () => ({ curve: roast, chartXMax: 780 }),
      true,
      [],
      false,
    )
    expect(option.value.grid).toHaveLength(3)
    await lanes.setLane('drum', false)
    expect(shell.settings.get('lanes.drum')).toBe('false')
    await useSettings().set('units.temperature', 'fahrenheit')
    await nextTick()
    expect(option.value.grid).toHaveLength(2)
    expect(option.value.yAxis[0].name).toBe('°F')
  })
})
