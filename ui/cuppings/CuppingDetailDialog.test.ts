import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest'
import type { CuppingRow } from '../bridge'
import { setLocale } from '../i18n/i18n'
import { cuppingRow as cupping } from '../testing/cuppingRow'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import CuppingDetailDialog from './CuppingDetailDialog.vue'
import { radarOption } from './cuppingRadar'

// The chart draws on a canvas the test page lacks; the stand-in keeps the last option it got.
const drawn: { option: unknown } = vi.hoisted(() => ({ option: null }))
vi.mock('vue-echarts', async () => {
  const { defineComponent, h } = await import('vue')
  return {
    default: defineComponent({
      props: { option: { type: Object, default: null } },
      setup(props) {
        return () => {
          drawn.option = props.option
          return h('div', { class: 'fake-chart' })
        }
      },
    }),
  }
})

const drawnSeries = () => (drawn.option as ReturnType<typeof radarOption>).series

afterEach(() => {
  unmountAll()
  drawn.option = null
})

function listing(rows: CuppingRow[]) {
  return {
    commands: {
      cuppings_list: () => rows,
      roasts_list: () => [],
      schedules_list_unsynced: () => [],
    },
  }
}

async function mountDetail(shown: CuppingRow | null, others: CuppingRow[] = []) {
  return mountWithPage(CuppingDetailDialog, {
    shell: listing(shown ? [shown, ...others] : others),
    props: { modelValue: true, cupping: shown },
  })
}

const text = (selector: string) => $(selector).textContent.replace(/\s+/g, ' ').trim()

/** The texts of an element's children, blanks folded. */
const parts = (element: Element | null) =>
  [...(element?.children ?? [])].map((child) => child.textContent.replace(/\s+/g, ' ').trim())

async function showView(name: string) {
  $(`[data-test="cupping-view-${name}"]`).click()
  await flushPromises()
}

describe('CuppingDetailDialog', () => {
  it('shows nothing without a cupping', async () => {
    await mountDetail(null)
    expect(document.querySelector('[data-test="cupping-detail"]')).toBeNull()
  })

  it.each([
    [80, '80.00', 'Very good', 'veryGood'],
    [79.99, '79.99', 'Below specialty', 'belowSpecialty'],
    [90, '90.00', 'Outstanding', 'outstanding'],
    [85, '85.00', 'Excellent', 'excellent'],
    [null, '—', 'Unscored', 'unscored'],
  ])('a total of %s shows %s, %s', async (total, shown, band, key) => {
    await mountDetail(cupping({ total_score: total }))
    expect(text('[data-test="cupping-total"]')).toBe(shown)
    expect(text('[data-test="cupping-band"]')).toBe(band)
    expect($('[data-test="cupping-band"]').dataset.band).toBe(key)
  })

  it.each([
    [{ defect_taints: 1, defect_faults: 2 }, '−10 (1/2)'],
    [{ defect_taints: null, defect_faults: 1 }, '−4 (0/1)'],
    [{ defect_taints: 0, defect_faults: null }, null],
  ])('defects %o', async (counts, line) => {
    await mountDetail(cupping(counts))
    const shown = document.querySelector('[data-test="cupping-defects"]')
    expect(shown?.textContent.trim() ?? null).toBe(line)
  })

  it.each([
    ['one nutty-looking roast note', ['Cashew'], [['roasted', ['Cashew']]]],
    ['lemon before grass', ['Lemongrass'], [['fruity', ['Lemongrass']]]],
    ['tea is floral', ['Black tea'], [['floral', ['Black tea']]]],
    [
      'text elements only, families in order of first use',
      ['cherry', 4, 'Dark Chocolate', { note: 'x' }, 'Wet cardboard', 'lime'],
      [
        ['fruity', ['cherry', 'lime']],
        ['nutcocoa', ['Dark Chocolate']],
        ['other', ['Wet cardboard']],
      ],
    ],
  ])('descriptors: %s', async (_, descriptors, groups) => {
    await mountDetail(cupping({ flavor_descriptors: JSON.stringify(descriptors) }))
    const chips = [...document.querySelectorAll('[data-test="cupping-descriptor"]')]
    expect(chips.map((chip) => chip.textContent.trim())).toEqual(
      descriptors.filter((d) => typeof d === 'string'),
    )
    await showView('wheel')
    const shown = [...document.querySelectorAll<HTMLElement>('[data-test="cupping-wheel-group"]')]
    expect(
      shown.map((group) => [
        group.dataset.family,
        [...group.querySelectorAll('.v-chip')].map((chip) => chip.textContent.trim()),
      ]),
    ).toEqual(groups)
  })

  it.each([
    ['not JSON', 'cherry, cocoa'],
    ['a JSON object', '{"0":"cherry"}'],
    ['none', null],
  ])('descriptors stored as %s show the no-notes text', async (_, stored) => {
    await mountDetail(cupping({ flavor_descriptors: stored }))
    expect(text('[data-test="cupping-descriptors"]')).toBe('No tasting notes recorded.')
    await showView('wheel')
    expect(text('[data-test="cupping-wheel"]')).toBe('No tasting notes recorded.')
  })

  it('shows the first 10 descriptors as chips and every one on the wheel', async () => {
    const twelve = Array.from({ length: 12 }, (_, i) => `plum ${i + 1}`)
    await mountDetail(cupping({ flavor_descriptors: JSON.stringify(twelve) }))
    expect(document.querySelectorAll('[data-test="cupping-descriptor"]')).toHaveLength(10)
    await showView('wheel')
    const heading = $('[data-test="cupping-wheel-group"]').firstElementChild
    expect(parts(heading)).toEqual(['', 'Fruity', '12'])
  })

  it.each(['sheet', 'bars'])('the %s view fills bars from 6 to 10', async (view) => {
    await mountDetail(
      cupping({
        fragrance_aroma: 5.5,
        flavor: null,
        aftertaste: 8,
        acidity: 10.5,
        defect_taints: 1,
        defect_faults: 2,
        total_score: 70.25,
      }),
    )
    await showView(view)
    const rows = [...document.querySelectorAll('[data-test="cupping-score-row"]')]
    const shown = rows
      .slice(0, 4)
      .map((row) => [
        (row.querySelector('[data-test="cupping-bar"]') as HTMLElement).style.width,
        row.querySelector('[data-test="cupping-score-value"]')?.textContent.trim(),
      ])
    expect(shown).toEqual([
      ['0%', '5.50'],
      ['0%', '0.00'],
      ['50%', '8.00'],
      ['100%', '10.50'],
    ])
    expect(rows.map((row) => row.firstElementChild?.textContent)).toEqual([
      'Aroma',
      'Flavor',
      'Aftertaste',
      'Acidity',
      'Body',
      'Balance',
      'Uniformity',
      'Clean cup',
      'Sweetness',
      'Overall',
    ])
    const footer = document.querySelector('[data-test="cupping-sheet-footer"]')
    expect(footer && parts(footer)).toEqual(
      view === 'sheet' ? ['Defects −10', 'Score 70.25'] : null,
    )
    expect([...rows[0].children].map((cell) => cell.textContent.trim())).toEqual(
      view === 'bars' ? ['Aroma', '6', '', '10', '5.50'] : ['Aroma', '', '5.50'],
    )
  })

  it('shows tenant texts as text, never as markup', async () => {
    await mountDetail(
      cupping({
        coffee_name_snapshot: '<b>Kenya</b>',
        notes: '<img src=x onerror=alert(1)>',
        flavor_descriptors: JSON.stringify(['<i>plum</i>']),
      }),
    )
    expect(text('[data-test="cupping-notes"] p')).toBe('<img src=x onerror=alert(1)>')
    expect(
      document.querySelector('[data-test="cupping-detail"] img, [data-test="cupping-detail"] b'),
    ).toBeNull()
    expect(text('[data-test="cupping-descriptor"]')).toBe('<i>plum</i>')
  })

  const sameCoffee = [
    cupping({ local_uuid: 'aaaaaaaa-1', cupping_date: '2026-01-01', total_score: 80 }),
    cupping({ local_uuid: 'bbbbbbbb-2', cupping_date: null, total_score: null }),
    cupping({ local_uuid: 'cccccccc-3', cupping_date: '2026-02-01', total_score: 84.5 }),
    cupping({ local_uuid: 'other', coffee_name_snapshot: 'Huila' }),
  ]

  it('compares with other cuppings of the coffee, colours following the selection', async () => {
    await mountDetail(cupping(), sameCoffee)
    await showView('compare')
    const candidates = () => [
      ...document.querySelectorAll<HTMLElement>('[data-test="cupping-candidate"]'),
    ]
    expect(
      candidates().map((row) =>
        ['.compare-date', '.compare-score'].map((part) =>
          row.querySelector(part)?.textContent.trim(),
        ),
      ),
    ).toEqual([
      ['1 Jan 2026', '80.00'],
      ['—', '—'],
      ['1 Feb 2026', '84.50'],
    ])
    for (const row of candidates()) row.click()
    await flushPromises()
    // The first one again, from the keyboard.
    candidates()[0].dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter' }))
    await flushPromises()
    const swatches = [
      ...document.querySelectorAll<HTMLElement>('[data-test="cupping-candidate-colour"]'),
    ].map((swatch) => swatch.style.background)
    expect(swatches).toEqual(['transparent', '#e879f9', '#38bdf8'])
    const series = drawnSeries()
    expect(series.map((s) => [s.name, s.itemStyle.color, 'areaStyle' in s])).toEqual([
      ['Kenya Nyeri', '#0ec1ab', true],
      ['bbbbbb', '#e879f9', false],
      ['1 Feb 2026', '#38bdf8', false],
    ])
    await showView('radar')
    expect(drawnSeries()).toHaveLength(1)
  })

  it.each([
    ['no other cupping of the coffee', cupping(), [sameCoffee[3]]],
    [
      'no coffee snapshot',
      cupping({ coffee_name_snapshot: null }),
      [cupping({ local_uuid: 'x', coffee_name_snapshot: null })],
    ],
  ])('offers no comparison for %s', async (_, shown, others) => {
    await mountDetail(shown, others)
    await showView('compare')
    expect(document.querySelector('[data-test="cupping-candidate"]')).toBeNull()
    expect(text('[data-test="cupping-compare"]')).toContain('No other cuppings of this coffee yet.')
  })

  it('starts again at the radar with nothing selected for another cupping only', async () => {
    const { wrapper } = await mountDetail(cupping(), sameCoffee)
    await showView('compare')
    ;(document.querySelector('[data-test="cupping-candidate"]') as HTMLElement).click()
    await flushPromises()
    // A fresh copy of the same cupping, as a pull gives it, keeps the view and the selection.
    await wrapper.setProps({ cupping: cupping({ total_score: 83 }) })
    await flushPromises()
    expect(drawnSeries()).toHaveLength(2)
    await wrapper.setProps({ cupping: { ...sameCoffee[2] } })
    await flushPromises()
    expect(document.querySelector('[data-test="cupping-compare"]')).toBeNull()
    await showView('compare')
    expect(drawnSeries()).toHaveLength(1)
  })
})

describe("CuppingDetailDialog: the radar in the page's language", () => {
  afterAll(() => setLocale('en-GB'))

  // A cupping without a coffee is named in the page's language; a coffee keeps its own name.
  it.each([
    ['en-GB', 'This roast'],
    ['de-DE', 'Diese Röstung'],
    ['ja-JP', 'この焙煎'],
  ] as const)('%s', async (locale, unnamed) => {
    for (const [coffee, name] of [
      [null, unnamed],
      ['Kenya Nyeri', 'Kenya Nyeri'],
    ] as const) {
      await mountDetail(cupping({ coffee_name_snapshot: coffee }))
      await setLocale(locale)
      await flushPromises()
      expect(drawnSeries().map((series) => series.name)).toEqual([name])
      unmountAll()
    }
  })
})

describe('radarOption', () => {
  const labels = [
    'Aroma',
    'Flavour',
    'Aftertaste',
    'Acidity',
    'Body',
    'Balance',
    'Uniformity',
    'Clean cup',
    'Sweetness',
    'Overall',
  ]
  it.each([
    [true, 'rgba(255,255,255,0.4)', 'rgba(255,255,255,0.08)'],
    [false, 'rgba(0,0,0,0.55)', 'rgba(0,0,0,0.08)'],
  ])('dark %s', (isDark, nameColour, lineColour) => {
    const own = cupping({ coffee_name_snapshot: null, flavor: null, overall: Number.NaN })
    const other = cupping({ local_uuid: 'abcdef12', cupping_date: '2026-02-01', acidity: 9 })
    expect(radarOption(own, [other], labels, isDark, 'This roast')).toEqual({
      tooltip: { trigger: 'item' },
      radar: {
        shape: 'polygon',
        splitNumber: 4,
        indicator: labels.map((name) => ({ name, min: 6, max: 10 })),
        axisName: { color: nameColour, fontSize: 11, fontWeight: 600 },
        axisLine: { lineStyle: { color: lineColour } },
        splitLine: { lineStyle: { color: lineColour } },
        splitArea: { show: false },
      },
      series: [
        {
          type: 'radar',
          name: 'This roast',
          symbolSize: 4,
          emphasis: { focus: 'series' },
          itemStyle: { color: '#0ec1ab' },
          lineStyle: { color: '#0ec1ab', width: 2 },
          areaStyle: { color: '#0ec1ab', opacity: 0.16 },
          data: [{ name: 'This roast', value: [7.5, 0, 7.5, 7.5, 7.5, 7.5, 10, 10, 10, 0] }],
        },
        {
          type: 'radar',
          name: '1 Feb 2026',
          symbolSize: 4,
          emphasis: { focus: 'series' },
          itemStyle: { color: '#e879f9' },
          lineStyle: { color: '#e879f9', width: 2 },
          data: [{ name: '1 Feb 2026', value: [7.5, 7.5, 7.5, 9, 7.5, 7.5, 10, 10, 10, 7.5] }],
        },
      ],
    })
  })
})
