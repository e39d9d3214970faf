import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import 'vuetify/components'
import type { RoastChartOption } from './roastChartOption'
import { nativeError, removeFakeShell } from '../testing/fakeShell'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import AnalysisChartFrame from './AnalysisChartFrame.vue'
import { useChartAnalysis } from './useChartAnalysis'
import type { ChartAnalysis } from './useChartAnalysis'

// The chart library draws on a canvas the test page lacks. This stand-in has a main plot from
// (56, 36) to (756, 336) px whose time axis starts at -88 s: 2 s and 2 degrees per pixel.
const surface = { clicks: [] as ((offset: { offsetX: number; offsetY: number }) => void)[] }
vi.mock('vue-echarts', async () => {
  const { defineComponent: define, h: render } = await import('vue')
  return {
    default: define({
      emits: ['zr:click'],
      setup(_, { emit, expose }) {
        surface.clicks.push((offset) => {
          emit('zr:click', offset)
        })
        expose({
          containPixel: (_finder: unknown, [x, y]: number[]) =>
            x >= 56 && x <= 756 && y >= 36 && y <= 336,
          convertFromPixel: (_finder: unknown, [x, y]: number[]) => [(x - 100) * 2, (336 - y) * 2],
        })
        return () => render('div', { class: 'fake-chart' })
      },
    }),
  }
})

/** A click at the pixel showing this time and temperature. */
async function clickPlot(time: number, temp: number): Promise<void> {
  await clickPixel(time / 2 + 100, 336 - temp / 2)
}

async function clickPixel(offsetX: number, offsetY: number): Promise<void> {
  surface.clicks.at(-1)?.({ offsetX, offsetY })
  await flushPromises()
}

const KEY = 'roast:9b2f'
const option = {} as RoastChartOption

let analysis: ChartAnalysis
const key = ref(KEY)

const Host = defineComponent({
  setup() {
    analysis = useChartAnalysis(key)
    return () => h(AnalysisChartFrame, { option, analysis })
  },
})

function stored(shapes: object[], n = shapes.length): string {
  return JSON.stringify(shapes.slice(0, n))
}

const five = ['#f59e0b', '#38bdf8', '#a3e635', '#f472b6', '#c084fc'].map((color, i) => ({
  kind: 'vline',
  x: 60 * i,
  color,
  id: `a_${i}`,
}))

async function open(
  options: {
    store?: Record<string, string>
    unit?: 'celsius' | 'fahrenheit'
    save?: (a: Record<string, unknown>) => unknown
    get?: (a: Record<string, unknown>) => unknown
  } = {},
) {
  const store = new Map(Object.entries(options.store ?? {}))
  key.value = KEY
  const page = await mountWithPage(Host, {
    mirror: { 'units.temperature': options.unit ?? 'celsius' },
    shell: {
      commands: {
        chart_analysis_get: options.get ?? ((a) => store.get(a.target as string) ?? null),
        chart_analysis_save:
          options.save ??
          ((a) => {
            const text = a.shapes as string
            if (text === '[]') store.delete(a.target as string)
            else store.set(a.target as string, text)
            return null
          }),
      },
    },
  })
  const shell = page.shell
  if (!shell) throw new Error('no shell')
  const saved = () =>
    shell
      .callsOf('chart_analysis_save')
      .map((a) => JSON.parse((a as { shapes: string }).shapes) as unknown)
  return { ...page, shell, store, saved }
}

function tool(kind: string): HTMLButtonElement {
  return $(`[data-tool=${kind}]`) as HTMLButtonElement
}

async function pick(kind: string): Promise<void> {
  tool(kind).click()
  await flushPromises()
}

function hintText(): string | null {
  return document.querySelector('[role=status]')?.textContent.trim() ?? null
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  removeFakeShell()
  surface.clicks.length = 0
  vi.restoreAllMocks()
})

describe('placing markup', () => {
  it('a horizontal line at 392 °F is stored as 200 °C with its members in order', async () => {
    const { saved, store } = await open({ unit: 'fahrenheit' })
    await pick('hline')
    expect(hintText()).toBe('Click the chart to place a Horizontal line')
    await clickPlot(300, 392)
    expect(saved()).toEqual([
      [
        {
          kind: 'hline',
          y: 200,
          color: '#f59e0b',
          id: expect.stringMatching(/^a_[0-9a-z]+_[0-9a-z]{5}$/) as string,
        },
      ],
    ])
    expect(Object.keys((JSON.parse(store.get(KEY) ?? '') as object[])[0])).toEqual([
      'kind',
      'y',
      'color',
      'id',
    ])
    expect(analysis.activeTool.value).toBeNull()
    expect(hintText()).toBeNull()
  })

  it('a click left of the time origin gives x 0; one outside the main plot places nothing', async () => {
    const { saved } = await open()
    await pick('vline')
    await clickPixel(30, 100)
    await clickPixel(400, 340)
    expect(saved()).toEqual([])
    expect(analysis.activeTool.value).toBe('vline')
    await clickPlot(-40.4, 150)
    expect(saved()).toEqual([[expect.objectContaining({ kind: 'vline', x: 0 })]])
  })

  it('a trend takes two clicks; choosing a tool forgets the start', async () => {
    const { saved } = await open()
    await pick('trend')
    expect(hintText()).toBe('Click the trend start point')
    await clickPlot(60, 100)
    expect(hintText()).toBe('Click the trend end point')
    await pick('trend')
    await pick('trend')
    expect(hintText()).toBe('Click the trend start point')
    await clickPlot(120, 110)
    await clickPlot(300.6, 150)
    expect(saved()).toEqual([
      [
        {
          kind: 'trend',
          x: 120,
          y: 110,
          x2: 301,
          y2: 150,
          color: '#f59e0b',
          id: expect.any(String) as string,
        },
      ],
    ])
    expect(analysis.activeTool.value).toBeNull()
  })

  it.each([
    [
      'a note is added by its button, trimmed',
      '  Gas down ',
      'button',
      [{ kind: 'text', x: 400, y: 180, text: 'Gas down' }],
    ],
    ['a blank note and Enter: nothing added, tool deselected', '   ', 'enter', []],
  ])('%s', async (_, text, finish, expected) => {
    const { saved } = await open()
    await pick('text')
    await clickPlot(400, 180)
    const input = $('[data-testid=analysis-note] input') as HTMLInputElement
    input.value = text
    input.dispatchEvent(new Event('input'))
    await flushPromises()
    const add = buttonNamed('Add note', $('.v-dialog'))
    expect(add.disabled).toBe(text.trim() === '')
    if (finish === 'button') add.click()
    else input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
    await flushPromises()
    expect(analysis.shapes.value).toMatchObject(expected)
    expect(saved()).toHaveLength(expected.length)
    expect(analysis.activeTool.value).toBeNull()
    expect(document.querySelector('.v-dialog.v-overlay--active')).toBeNull()
  })

  it('closing the note dialog keeps the tool', async () => {
    await open()
    await pick('text')
    await clickPlot(400, 180)
    ;($('.v-dialog button[aria-label=Close]') as HTMLButtonElement).click()
    await flushPromises()
    expect(analysis.activeTool.value).toBe('text')
    expect(analysis.shapes.value).toEqual([])
  })
})

describe('the markup list', () => {
  it('the sixth shape takes the first colour again; after a removal two share one', async () => {
    const { saved } = await open({ store: { [KEY]: stored(five) } })
    expect($('[data-testid=analysis-frame]').textContent).toContain('Analysis markup · 5')
    await pick('hline')
    await clickPlot(100, 200)
    expect(analysis.shapes.value[5].color).toBe('#f59e0b')
    analysis.remove('a_1')
    await flushPromises()
    await pick('hline')
    await clickPlot(100, 210)
    expect(analysis.shapes.value.map((s) => s.color)).toEqual([
      '#f59e0b',
      '#a3e635',
      '#f472b6',
      '#c084fc',
      '#f59e0b',
      '#f59e0b',
    ])
    expect(saved()).toHaveLength(3)
  })

  it('removing the last shape deletes the stored markup; reopening shows none', async () => {
    const { store, saved } = await open({ store: { [KEY]: stored(five, 1) } })
    const remove = $('[data-testid=analysis-frame] li button') as HTMLButtonElement
    expect(remove.getAttribute('aria-label')).toBe('Remove')
    remove.click()
    await flushPromises()
    expect(saved()).toEqual([[]])
    expect(store.has(KEY)).toBe(false)
    expect(document.querySelector('[data-testid=analysis-frame] section')).toBeNull()
    // Clear on an empty list writes nothing.
    buttonNamed('Clear all').click()
    await flushPromises()
    expect(buttonNamed('Clear all').disabled).toBe(true)
    expect(saved()).toHaveLength(1)
    await analysis.load()
    expect(analysis.shapes.value).toEqual([])
  })

  it.each([
    ['an object', '{"kind":"hline","y":200}', false],
    ['text that is not JSON', '[{"kind":', true],
    ['no markup yet', null, false],
  ])('stored %s loads as an empty list', async (_, text, logged) => {
    await open({ get: () => text })
    expect(analysis.shapes.value).toEqual([])
    expect(analysis.loading.value).toBe(false)
    expect(
      vi.mocked(console.error).mock.calls.some(([m]) => m === '[useChartAnalysis] load failed'),
    ).toBe(logged)
  })

  it('follows its key: another key reloads, an empty key empties without a call', async () => {
    const { shell } = await open({
      store: { [KEY]: stored(five, 2), 'profile:7c': stored(five, 3) },
    })
    expect(analysis.shapes.value).toHaveLength(2)
    key.value = 'profile:7c'
    await flushPromises()
    expect(analysis.shapes.value).toHaveLength(3)
    key.value = ''
    await flushPromises()
    expect(analysis.shapes.value).toEqual([])
    expect(shell.callsOf('chart_analysis_get')).toEqual([{ target: KEY }, { target: 'profile:7c' }])
  })
})

describe('a markup that was not stored', () => {
  it('says so with the error until a later save succeeds', async () => {
    let failing = true
    await open({ save: () => (failing ? nativeError('database is locked') : null) })
    await pick('vline')
    await clickPlot(120, 150)
    const alert = $('[data-testid=analysis-save-failed]')
    expect(alert.textContent).toContain('Markup not saved')
    expect(alert.textContent).toContain('database is locked')
    expect(analysis.shapes.value).toHaveLength(1)
    expect(console.error).toHaveBeenCalledWith(
      '[useChartAnalysis] save failed',
      'database is locked',
    )
    failing = false
    await pick('hline')
    await clickPlot(120, 150)
    expect(document.querySelector('[data-testid=analysis-save-failed]')).toBeNull()
  })

  it('only the newest write decides: an older failure arriving late is not shown', async () => {
    const answers: { resolve: () => void; reject: (e: string) => void }[] = []
    await open({
      save: () =>
        new Promise<null>((resolve, reject) => {
          answers.push({
            resolve: () => {
              resolve(null)
            },
            reject,
          })
        }),
    })
    analysis.add({ kind: 'hline', y: 150, color: '#f59e0b' })
    analysis.add({ kind: 'hline', y: 160, color: '#38bdf8' })
    await flushPromises()
    answers[1].resolve()
    answers[0].reject('disk full')
    await flushPromises()
    expect(analysis.saveError.value).toBeNull()
  })

  it('outside the desktop shell the tools work and nothing is read or stored', async () => {
    await open()
    removeFakeShell()
    await analysis.load()
    await pick('hline')
    await clickPlot(0, 200)
    expect(analysis.shapes.value).toMatchObject([{ kind: 'hline', y: 200 }])
    expect(analysis.saveError.value).toBeNull()
  })
})
