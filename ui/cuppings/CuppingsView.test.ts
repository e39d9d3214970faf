import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref } from 'vue'
import type { CuppingRow, RoastListRow } from '../bridge'
import { cuppingRow as cupping } from '../testing/cuppingRow'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import CuppingsView from './CuppingsView.vue'
import { cuppingChoices } from './cuppingRows'
import { useCuppings } from './useCuppings'

// Dates without a time are read as local midnight in this zone.
process.env.TZ = 'America/New_York'

// The chart draws on a canvas the test page lacks.
vi.mock('vue-echarts', async () => {
  const { defineComponent, h } = await import('vue')
  return { default: defineComponent(() => () => h('div', { class: 'fake-chart' })) }
})

afterEach(() => {
  unmountAll()
  vi.useRealTimers()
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

type Page = Awaited<ReturnType<typeof mountWithPage>>

const cells = (row: Element) => [...row.querySelectorAll('td')].map((td) => td.textContent.trim())
const tableRows = () => [...document.querySelectorAll('[data-test="cuppings-row"]')]
const shownNotes = () => tableRows().map((row) => cells(row)[5])

async function mountScreen(rows: CuppingRow[]) {
  return mountWithPage(CuppingsView, { shell: listing(rows) })
}

/** Sets one of the screen's choices: coffee, cupper, minimum score, date range. */
async function choose(wrapper: Page['wrapper'], filter: string, value: unknown) {
  const select = wrapper
    .findAllComponents({ name: 'VSelect' })
    .find((c) => c.attributes('data-test') === `cuppings-filter-${filter}`)
  if (!select) throw new Error(`no filter ${filter}`)
  await select.setValue(value)
  await flushPromises()
  return select
}

async function typeSearch(text: string) {
  const input = $('[data-test="cuppings-search"] input') as HTMLInputElement
  input.value = text
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

describe('CuppingsView', () => {
  it('shows each cupping in the store order with its display values', async () => {
    await mountScreen([
      cupping({ local_uuid: 'a', notes: 'Jammy, long finish' }),
      cupping({
        local_uuid: 'b',
        roast_label_snapshot: null,
        roast_schedule_id: 812,
        cupping_date: '2026-11-09T14:30:00',
        total_score: 79.125,
      }),
      cupping({
        local_uuid: 'c',
        coffee_name_snapshot: null,
        cupper_name_snapshot: '',
        roast_label_snapshot: null,
        roast_schedule_id: 0,
        cupping_date: null,
        total_score: null,
      }),
      cupping({ local_uuid: 'd', cupping_date: 'last week', roast_label_snapshot: null }),
    ])
    expect(tableRows().map(cells)).toEqual([
      ['5 Mar 2026', 'Kenya Nyeri', 'B-7', 'Ana', '82.50', 'Jammy, long finish'],
      ['9 Nov 2026', 'Kenya Nyeri', '#812', 'Ana', '79.13', ''],
      ['—', '—', '—', '—', '—', ''],
      ['last week', 'Kenya Nyeri', '—', 'Ana', '82.50', ''],
    ])
  })

  it('offers the stored roasts in its form after a fresh start, with nothing else loading them', async () => {
    const roast: RoastListRow = {
      localUuid: 'r-812',
      brovikaEventUuid: 'e-812',
      roastScheduleId: 812,
      beanName: 'Ethiopia Guji',
      profileName: null,
      machineName: null,
      operatorName: null,
      batchNumber: 'B-812',
      totalSeconds: 650,
      greenWeightKg: 12,
      roastedWeightKg: 10.2,
      weightLossPct: 15,
      startedAt: null,
      droppedAt: null,
      createdAt: 1,
    }
    const { wrapper } = await mountWithPage(CuppingsView, {
      shell: { commands: { ...listing([]).commands, roasts_list: () => [roast] } },
    })
    expect($('[data-test="cuppings-empty"]').textContent.trim()).toBe(
      'No cuppings yet. Add one from a completed roast.',
    )
    buttonNamed('Cupping').click()
    await flushPromises()
    expect(document.querySelector('[data-test="cupping-form-no-roasts"]')).toBeNull()
    const picker = wrapper
      .findAllComponents({ name: 'VAutocomplete' })
      .concat(wrapper.findAllComponents({ name: 'VSelect' }))
      .find((c) => c.attributes('data-test') === 'cupping-form-picker')
    expect(picker?.props('items')).toMatchObject([{ value: 812, title: 'Ethiopia Guji · B-812' }])
  })

  // Now is the evening of 10 March 2026 in New York (UTC−5), after midnight in UTC.
  const NOW = new Date('2026-03-11T02:30:00Z')
  it.each([
    [
      'the last 7 days: today and the future pass, eight days ago and undated never',
      'date',
      '7d',
      [
        cupping({ notes: 'today', cupping_date: '2026-03-10' }),
        cupping({ notes: 'tomorrow', cupping_date: '2026-03-11' }),
        // Local midnight is 05:00 UTC: inside the seven days, UTC midnight would not be.
        cupping({ notes: 'six days ago', cupping_date: '2026-03-04' }),
        cupping({ notes: 'eight days ago', cupping_date: '2026-03-02' }),
        cupping({ notes: 'seven days ago, late', cupping_date: '2026-03-03T23:00:00' }),
        cupping({ notes: 'seven days ago', cupping_date: '2026-03-03' }),
        cupping({ notes: 'undated', cupping_date: null }),
        cupping({ notes: 'unreadable', cupping_date: 'spring' }),
      ],
      ['today', 'tomorrow', 'six days ago', 'seven days ago, late'],
    ],
    [
      'at least 85: unscored cuppings never pass',
      'score',
      85,
      [
        cupping({ notes: '85', total_score: 85 }),
        cupping({ notes: '84.99', total_score: 84.99 }),
        cupping({ notes: 'unscored', total_score: null }),
        cupping({ notes: '91', total_score: 91 }),
      ],
      ['85', '91'],
    ],
    [
      'one coffee: a snapshot with a trailing blank is the same coffee',
      'coffee',
      'Kenya Nyeri',
      [
        cupping({ notes: 'plain' }),
        cupping({ notes: 'trailing', coffee_name_snapshot: 'Kenya Nyeri ' }),
        cupping({ notes: 'other', coffee_name_snapshot: 'Kenya' }),
      ],
      ['plain', 'trailing'],
    ],
    [
      'one cupper',
      'cupper',
      'Bo',
      [cupping({ notes: 'ana' }), cupping({ notes: 'bo', cupper_name_snapshot: ' Bo' })],
      ['bo'],
    ],
  ])('%s', async (_, filter, value, rows, expected) => {
    vi.useFakeTimers({ now: NOW, toFake: ['Date'] })
    const { wrapper } = await mountScreen(
      rows.map((row, index) => ({ ...row, local_uuid: `c-${index}` })),
    )
    await choose(wrapper, filter, value)
    expect(shownNotes()).toEqual(expected)
    expect($('[data-test="cuppings-count"]').textContent.trim()).toBe(String(expected.length))
  })

  it('offers the trimmed coffees and cuppers once each, in the language order', async () => {
    const { wrapper } = await mountScreen([
      cupping({ local_uuid: '1', coffee_name_snapshot: 'kenya ', cupper_name_snapshot: 'Bo' }),
      cupping({ local_uuid: '2', coffee_name_snapshot: 'Éthiopie', cupper_name_snapshot: null }),
      cupping({ local_uuid: '3', coffee_name_snapshot: ' Burundi', cupper_name_snapshot: 'ana' }),
      cupping({ local_uuid: '4', coffee_name_snapshot: 'kenya', cupper_name_snapshot: '  ' }),
      cupping({ local_uuid: '5', coffee_name_snapshot: null }),
    ])
    const items = (filter: string) =>
      wrapper
        .findAllComponents({ name: 'VSelect' })
        .find((c) => c.attributes('data-test') === `cuppings-filter-${filter}`)
        ?.props('items') as unknown
    expect(items('coffee')).toEqual(['Burundi', 'Éthiopie', 'kenya'])
    expect(items('cupper')).toEqual(['ana', 'Ana', 'Bo'])
  })

  it('searches the shown coffee, roast, cupper, stored date and notes', async () => {
    await mountScreen([
      cupping({
        local_uuid: '1',
        notes: 'by roast',
        roast_label_snapshot: null,
        roast_schedule_id: 812,
      }),
      cupping({ local_uuid: '2', notes: 'by date', cupping_date: '2025-08-12' }),
      cupping({ local_uuid: '3', notes: 'none' }),
    ])
    for (const [text, expected] of [
      ['#812', ['by roast']],
      ['2025-08', ['by date']],
      ['  KENYA nyeri ', ['by roast', 'by date', 'none']],
      ['BY', ['by roast', 'by date']],
      ['Aug', []],
    ] as const) {
      await typeSearch(text)
      expect(shownNotes(), text).toEqual(expected)
    }
    expect($('[data-test="cuppings-empty"]').textContent.trim()).toBe(
      'No matches for these filters',
    )
    buttonNamed('Clear filters').click()
    await flushPromises()
    expect(shownNotes()).toHaveLength(3)
    expect(document.querySelector('[data-test="cuppings-clear"]')).toBeNull()
  })

  it('pages 51 rows by 50 and goes back to page 1 on a search keystroke', async () => {
    const rows = Array.from({ length: 51 }, (_, i) =>
      cupping({ local_uuid: `c-${i}`, notes: `n${i}` }),
    )
    await mountScreen(rows)
    expect(tableRows()).toHaveLength(50)
    expect($('[data-testid="pager-range"]').textContent.trim()).toBe('1–50 of 51')
    $('[data-testid="pager-next"]').click()
    await flushPromises()
    expect(shownNotes()).toEqual(['n50'])
    await typeSearch('n')
    expect(tableRows()).toHaveLength(50)
    expect($('[data-testid="pager-range"]').textContent.trim()).toBe('1–50 of 51')
  })

  it('a return visit draws the kept rows before asking, then shows what changed meanwhile', async () => {
    let rows = [cupping({ local_uuid: 'a', notes: 'first' })]
    const show = ref(true)
    const Host = defineComponent(() => () => (show.value ? h(CuppingsView) : null))
    const { shell } = await mountWithPage(Host, {
      shell: { commands: { ...listing([]).commands, cuppings_list: () => rows } },
    })
    const asked = () => shell?.callsOf('cuppings_list').length
    expect(shownNotes()).toEqual(['first'])
    show.value = false
    await flushPromises()
    const before = asked()
    const kept = useCuppings().cuppings.value
    rows = [...rows, cupping({ local_uuid: 'b', notes: 'second' })]
    show.value = true
    await nextTick()
    expect([shownNotes(), asked()]).toEqual([['first'], before])
    await vi.waitFor(() => {
      expect(shownNotes()).toEqual(['first', 'second'])
    })
    expect(useCuppings().cuppings.value).not.toBe(kept)
  })

  it('a reload that brings the same rows keeps the list; the choices are made once per list', async () => {
    await mountScreen([
      cupping({ local_uuid: 'a' }),
      cupping({ local_uuid: 'b', cupper_name_snapshot: 'Bo' }),
    ])
    const { cuppings, refreshLocal } = useCuppings()
    const kept = cuppings.value
    const choices = cuppingChoices(kept, 'en-GB')
    expect(choices).toEqual({ coffee: ['Kenya Nyeri'], cupper: ['Ana', 'Bo'] })
    await refreshLocal()
    expect(cuppings.value).toBe(kept)
    expect(cuppingChoices(cuppings.value, 'en-GB')).toBe(choices)
    expect(cuppingChoices([...kept], 'en-GB')).not.toBe(choices)
  })

  it('opens the detail of the clicked row', async () => {
    await mountScreen([
      cupping({ local_uuid: 'a' }),
      cupping({ local_uuid: 'b', coffee_name_snapshot: 'Huila', cupping_date: '2026-01-02' }),
    ])
    ;(tableRows()[1] as HTMLElement).click()
    await flushPromises()
    expect($('[data-test="cupping-detail-title"]').textContent.replace(/\s+/g, ' ').trim()).toBe(
      'Huila · 2 Jan 2026',
    )
  })
})
