// The option as ECharts lays it out and draws it (server-side, without a canvas): faults that
// only show in the drawn chart, never in the option itself.
import { afterAll, afterEach, describe, expect, it } from 'vitest'
import * as echarts from 'echarts'
import { setLocale } from '../i18n/i18n'
import type { ParsedCurve } from './curvePayload'
import { planChartUpdate } from './chartUpdate'
import { axisTransform, splitLive } from './liveLines'
import { eventDots, eventMarkers } from './eventMarkers'
import { fitToWidth } from './fitToWidth'
import { buildRoastChartOption } from './roastChartOption'
import type {
  ChartLaneFlags,
  RoastChartCurve,
  RoastChartExtras,
  RoastChartMarker,
  RoastChartOption,
} from './roastChartOption'
import { CHART_COLOR_DEFAULTS } from './useChartColors'
import type { LaneKey } from './useChartLanes'

const charts: echarts.ECharts[] = []
afterEach(() => {
  for (const chart of charts.splice(0)) chart.dispose()
})

function draw(option: RoastChartOption, height: number): echarts.ECharts {
  const chart = echarts.init(null, null, { renderer: 'svg', ssr: true, width: 900, height })
  charts.push(chart)
  chart.setOption(option as echarts.EChartsCoreOption)
  return chart
}

/** A curve sampled every `step` seconds from `from` to `to`, rising 10 °C a minute from 100. */
function curve(from: number, to: number, step: number): RoastChartCurve {
  const timex = Array.from(
    { length: Math.floor((to - from) / step) + 1 },
    (_, i) => from + i * step,
  )
  return {
    timex,
    bt: timex.map((t) => 100 + t / 6),
    et: timex.map(() => 230),
    gas: timex.map(() => 60),
    fan: timex.map(() => 30),
    drum: timex.map(() => 55),
  }
}

function ghostOf(c: RoastChartCurve): ParsedCurve {
  return {
    timex: c.timex.slice(),
    bt: c.bt.slice(),
    et: c.et.slice(),
    gas: null,
    fan: null,
    drum: null,
    events: [],
  }
}

interface BuildOptions {
  lanes?: ChartLaneFlags
  laneNames?: Record<LaneKey, string>
  live?: boolean
  markers?: readonly RoastChartMarker[]
  dark?: boolean
  optimalPostRoast?: boolean
}

function build(
  c: RoastChartCurve,
  extras: RoastChartExtras,
  {
    lanes = { gas: true, fan: true, drum: true },
    laneNames,
    live = false,
    markers = [],
    dark = true,
    optimalPostRoast = true,
  }: BuildOptions = {},
): RoastChartOption {
  return buildRoastChartOption(
    c,
    780,
    markers,
    extras,
    dark,
    'celsius',
    lanes,
    CHART_COLOR_DEFAULTS,
    { deltaSpanSeconds: 15, smoothWindow: 7, live, optimalPostRoast, smoothCurves: false },
    laneNames,
  )
}

interface Rect {
  x: number
  y: number
  width: number
  height: number
}

function gridRects(chart: echarts.ECharts, count: number): Rect[] {
  const model = (chart as unknown as { getModel(): echarts.Model }).getModel() as unknown as {
    getComponent(type: string, index: number): { coordinateSystem: { getRect(): Rect } }
  }
  return Array.from({ length: count }, (_, i) =>
    model.getComponent('grid', i).coordinateSystem.getRect(),
  )
}

/** Every text ECharts drew. */
function drawnTexts(chart: echarts.ECharts): string[] {
  const svg = chart.renderToSVGString()
  return [...svg.matchAll(/<text[^>]*>([^<]*)<\/text>/g)].map((m) =>
    m[1].replace(/&#(\d+);/g, (_, code: string) => String.fromCharCode(Number(code))),
  )
}

interface TextBox extends Rect {
  text: string
}

/** Every text ECharts drew with the box it takes on the chart, hidden ones left out. */
function drawnBoxes(chart: echarts.ECharts): TextBox[] {
  const boxes: TextBox[] = []
  const list = (
    chart.getZr() as unknown as {
      storage: { getDisplayList(update: boolean): echarts.graphic.Text[] }
    }
  ).storage.getDisplayList(true)
  for (const el of list) {
    const text = (el.style as { text?: unknown } | undefined)?.text
    if (typeof text !== 'string' || text === '' || el.invisible || el.ignore) continue
    const rect = el.getBoundingRect().clone()
    rect.applyTransform(el.transform)
    boxes.push({ text, x: rect.x, y: rect.y, width: rect.width, height: rect.height })
  }
  return boxes
}

const meets = (a: Rect, b: Rect) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height

type Formatter = (params: unknown) => string

function tooltipLines(formatter: Formatter, params: unknown): string[] {
  return formatter(params)
    .split('<br/>')
    .map((line) => line.replace(/<span[^>]*><\/span>/, ''))
}

describe('the drawn roast chart', () => {
  const long = { gas: 'Gasleistung', fan: 'Ventilator', drum: 'Trommeldrehzahl' }
  it.each([
    { name: 'three lanes, a short chart', lanes: { gas: true, fan: true, drum: true }, h: 300 },
    { name: 'three lanes, a tall chart', lanes: { gas: true, fan: true, drum: true }, h: 720 },
    { name: 'the drum alone', lanes: { gas: false, fan: false, drum: true }, h: 480 },
    {
      name: 'long lane names',
      lanes: { gas: true, fan: true, drum: true },
      h: 560,
      names: long,
    },
  ])('every lane spans the main plot in time: $name', ({ lanes, h, names }) => {
    const c = curve(0, 600, 2)
    const option = build(c, { ghost: ghostOf(c) }, { lanes, laneNames: names })
    const chart = draw(option, h)
    const rects = gridRects(chart, option.grid.length)
    const [main] = rects
    expect(main).toMatchObject({ x: 56, width: 900 - 56 - 70 })
    for (const [i, rect] of rects.entries()) {
      expect([rect.x, rect.width], `grid ${i}`).toEqual([main.x, main.width])
      // the same time at the same pixel on every row
      for (const time of [0, 300, 780])
        expect(chart.convertToPixel({ xAxisIndex: i }, time)).toBeCloseTo(
          chart.convertToPixel({ xAxisIndex: 0 }, time),
          6,
        )
    }
  })

  it('a note and a dot print braces as written', () => {
    const c = curve(0, 300, 2)
    const note = 'Note {a} / {c}'
    const chart = draw(
      build(c, {
        analysis: [{ kind: 'text', x: 300, y: 180, text: note, color: '#f472b6', id: 'a_1' }],
        dots: [{ x: 60, y: 110, label: '{b|TP} {c}', color: '#ff7a45' }],
      }),
      480,
    )
    const texts = drawnTexts(chart)
    expect(texts).toContain(note)
    expect(texts).toContain('{b|TP} {c}')
    expect(texts.join('\n')).not.toMatch(/s-analysis-text|300,180/)
  })

  it('the tooltip shows the live and the target values together', () => {
    // Live samples at odd seconds, the target at even ones: never the same time.
    const live = curve(1, 181, 2)
    const target = curve(0, 600, 2)
    const chart = draw(build(live, { ghost: ghostOf(target) }, { live: true }), 480)
    const held = () =>
      (
        chart as unknown as {
          getModel(): { getComponent(t: string): { get(k: string): Formatter } }
        }
      )
        .getModel()
        .getComponent('tooltip')
        .get('formatter')
    // ECharts hands over only the curves whose point is nearest the pointer: here the target's.
    const atTarget = [{ seriesName: 'Target BT', axisValue: 120, value: [120, 120] }]
    const lines = tooltipLines(held(), atTarget)
    expect(lines[0]).toBe('2:00')
    expect(lines).toEqual(expect.arrayContaining(['BT 120°', 'Target BT 120°']))
    // past the live curve's end only the target is read
    expect(tooltipLines(held(), [{ axisValue: 400 }]).filter((l) => l.startsWith('BT'))).toEqual([])

    // Later samples (holding the last BT, so nothing but points changed) hand over only points;
    // the chart's tooltip reads those.
    const extended = curve(1, 421, 2)
    const held130 = { ...extended, bt: extended.bt.map((v, i) => (i < live.bt.length ? v : 130)) }
    const withTarget = (c: RoastChartCurve) => build(c, { ghost: ghostOf(target) }, { live: true })
    const first = planChartUpdate(null, withTarget(live), 900)
    const update = planChartUpdate(first, withTarget(held130), 900)
    expect(update.settings).toEqual({})
    chart.setOption(update.option as echarts.EChartsCoreOption, update.settings)
    expect(tooltipLines(held(), [{ axisValue: 400 }])).toEqual(
      expect.arrayContaining(['BT 130°', 'Target BT 167°']),
    )
  })

  it('draws a live update that leaves the reference with ECharts as the whole option', () => {
    const target = ghostOf(curve(0, 600, 2))
    const first = build(curve(1, 181, 2), { ghost: target }, { live: true })
    // a new BT too: the end label goes along with the points
    const next = build(curve(1, 241, 2), { ghost: target }, { live: true })
    const updated = draw(first, 480)
    const update = planChartUpdate(planChartUpdate(null, first, 900), next, 900)
    const handed = ((update.option?.series ?? []) as { id: string }[]).map((s) => s.id)
    expect(handed).toContain('s-bt')
    expect(handed).not.toContain('g-bt')
    updated.setOption(update.option as echarts.EChartsCoreOption, update.settings)
    // Each chart names its clip paths and style classes apart.
    const drawing = (chart: echarts.ECharts) =>
      chart
        .renderToSVGString()
        .replace(/zr\d+-cls-\d+/g, '')
        .replace(/zr\d+-/g, '')
    expect(drawing(updated)).toBe(drawing(draw(next, 480)))
  })

  // The cockpit's chart at 1024 x 700 (549 x 424) and the roast detail's at 700 px high.
  it.each([
    {
      name: 'cockpit, German',
      w: 549,
      h: 424,
      lanes: { gas: 'Gas', fan: 'Lüfter', drum: 'Trommel' },
    },
    {
      name: 'roast detail, Lithuanian',
      w: 976,
      h: 412,
      lanes: { gas: 'Dujos', fan: 'Ventiliatorius', drum: 'Būgnas' },
    },
  ])('every name whole, inside the chart and clear of the scales: $name', ({ w, h, lanes }) => {
    const c = curve(0, 330, 2)
    const marks = [
      { at: 0, label: 'EINFÜLLEN' },
      { at: 250, label: 'TROCKEN · 4:10' },
      { at: 285, label: '1. CRACK · 4:45' },
      { at: 300, label: 'AUSWURF · 5:00' },
      // the reference's, its name along its line
      { at: 280, label: '1. CRACK 4:40', predicted: true },
    ]
    const option = build(
      c,
      {},
      { laneNames: lanes, live: true, markers: marks, dark: false, optimalPostRoast: false },
    )
    const chart = echarts.init(null, null, { renderer: 'svg', ssr: true, width: w, height: h })
    charts.push(chart)
    chart.setOption(fitToWidth(option, w) as echarts.EChartsCoreOption)
    const boxes = drawnBoxes(chart)
    for (const box of boxes) {
      expect(box.x, box.text).toBeGreaterThanOrEqual(0)
      expect(box.y, box.text).toBeGreaterThanOrEqual(0)
      expect(box.x + box.width, box.text).toBeLessThanOrEqual(w)
      expect(box.y + box.height, box.text).toBeLessThanOrEqual(h)
    }
    const named = (names: readonly string[]) => boxes.filter((b) => names.includes(b.text))
    const events = boxes.filter((b) =>
      marks.some((m) => b.text === m.label.split(' · ')[0] || b.text === m.label),
    )
    expect(events.length).toBeGreaterThanOrEqual(3)
    for (const [i, a] of events.entries())
      for (const b of events.slice(i + 1)) expect(meets(a, b), `${a.text} / ${b.text}`).toBe(false)
    const laneNames = named(Object.values(lanes))
    expect(laneNames.map((b) => b.text)).toEqual(Object.values(lanes))
    const rects = gridRects(chart, 4)
    for (const [i, name] of laneNames.entries()) {
      const lane = rects[i + 1]
      // within its own lane, right of its scale
      expect(name.y, name.text).toBeGreaterThanOrEqual(lane.y)
      expect(name.y + name.height, name.text).toBeLessThanOrEqual(lane.y + lane.height)
      expect(name.x, name.text).toBeGreaterThan(lane.x)
      for (const other of boxes)
        if (other !== name) expect(meets(name, other), `${name.text} / ${other.text}`).toBe(false)
    }
    for (const axisName of named(['°C', '°C/m']))
      for (const other of boxes)
        if (other !== axisName)
          expect(meets(axisName, other), `${axisName.text} / ${other.text}`).toBe(false)
  })

  describe("a stored roast's dots and its events' names", () => {
    afterAll(() => setLocale('en-GB'))

    // Events close together late in the roast, the bean curve near the plot's top there: the
    // dots' names would print over the names staggered at the top.
    it.each([
      { locale: 'en-GB', w: 976, h: 412 },
      { locale: 'en-GB', w: 700, h: 412 },
      { locale: 'de-DE', w: 976, h: 412 },
      { locale: 'de-DE', w: 549, h: 424 },
    ] as const)('never cross: $locale, $w x $h', async ({ locale, w, h }) => {
      await setLocale(locale)
      const c = curve(0, 680, 2)
      c.bt = c.timex.map((t) => 100 + t / 5.5)
      const events = [
        { type: 'charge', time: 0 },
        { type: 'dryEnd', time: 270 },
        { type: 'firstCrackStart', time: 560 },
        { type: 'firstCrackEnd', time: 610 },
        { type: 'drop', time: 650 },
      ]
      const marks = eventMarkers(events, CHART_COLOR_DEFAULTS)
      const dots = eventDots(events, c.timex, c.bt, CHART_COLOR_DEFAULTS)
      const option = build(c, { dots }, { markers: marks, dark: false })
      const chart = echarts.init(null, null, { renderer: 'svg', ssr: true, width: w, height: h })
      charts.push(chart)
      chart.setOption(fitToWidth(option, w) as echarts.EChartsCoreOption)
      const boxes = drawnBoxes(chart)
      const names = boxes.filter((b) =>
        marks.some((m) => m.label === b.text || m.label.startsWith(`${b.text} · `)),
      )
      const dotNames = boxes.filter((b) => dots.some((d) => d.label === b.text))
      expect(names.length).toBeGreaterThanOrEqual(3)
      // Where two dots' names meet the older gives way: the drop always keeps its name, and
      // so do the dots standing apart (charge, dry end).
      const [charge, dry, , , drop] = dots.map((d) => d.label)
      expect(dotNames.map((b) => b.text)).toEqual(expect.arrayContaining([charge, dry, drop]))
      for (const dot of dotNames)
        for (const other of dotNames)
          if (other !== dot) expect(meets(dot, other), `${dot.text} / ${other.text}`).toBe(false)
      for (const dot of dotNames) {
        // centred on its dot still
        const at = dots.find((d) => d.label === dot.text)?.x ?? 0
        expect(dot.x + dot.width / 2, dot.text).toBeCloseTo(
          chart.convertToPixel({ xAxisIndex: 0 }, at),
          0,
        )
        expect(dot.y, dot.text).toBeGreaterThanOrEqual(0)
        expect(dot.y + dot.height, dot.text).toBeLessThanOrEqual(h)
        for (const name of names) expect(meets(dot, name), `${dot.text} / ${name.text}`).toBe(false)
      }
    })
  })
})

describe("the live chart's curves beside the chart library", () => {
  it('lands every curve where the chart library puts its values, in each lane, at every width', () => {
    const option = build(curve(1, 421, 2), { ghost: ghostOf(curve(0, 600, 2)) }, { live: true })
    const formatter = () => ''
    for (const width of [549, 900]) {
      const { chart: rest, lines } = splitLive(fitToWidth(option, width), formatter)
      // The reference stays with the chart library, the growing curves leave it.
      const ids = rest.series.map((s) => s.id)
      expect(ids).toEqual(expect.arrayContaining(['g-bt', 'g-et', 's-markers', 's-pointer']))
      expect(lines.map((l) => l.id).sort()).toEqual(
        ['lane-drum', 'lane-fan', 'lane-gas', 's-bt', 's-et', 's-ror'].sort(),
      )
      expect(rest.tooltip.formatter).toBe(formatter)

      const chart = echarts.init(null, null, { renderer: 'svg', ssr: true, width, height: 424 })
      charts.push(chart)
      chart.setOption(rest as echarts.EChartsCoreOption)
      const grids = gridRects(chart, rest.grid.length)
      for (const line of lines) {
        const at = axisTransform(
          (axis, value) => chart.convertToPixel(axis, value),
          rest,
          line.xAxisIndex,
          line.yAxisIndex,
        )
        if (!at) throw new Error(`${line.id}: no axes laid out`)
        const grid = grids[line.xAxisIndex]
        const { x, y, width: w, height: h } = at.clip
        expect([x, y, w, h].map(Math.round), line.id).toEqual(
          [grid.x, grid.y, grid.width, grid.height].map(Math.round),
        )
        for (const [t, v] of line.points.filter(([, v]) => v !== null).slice(0, 40)) {
          const [x, y] = chart.convertToPixel(
            { xAxisIndex: line.xAxisIndex, yAxisIndex: line.yAxisIndex },
            [t, v as number],
          )
          expect(at.x0 + at.kx * t, `${line.id} at ${t}`).toBeCloseTo(x, 3)
          expect(at.y0 + at.ky * (v as number), `${line.id} at ${t}`).toBeCloseTo(y, 3)
        }
      }
    }
  })
})
