import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref, shallowRef } from 'vue'
import type { Component } from 'vue'
import type { CuppingPageQuery, CuppingRow, RoastListRow } from '../bridge'
import { setLocale } from '../i18n/i18n'
import { KeptScreen } from '../shared/shownScreen'
import { cuppingRow as cupping } from '../testing/cuppingRow'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import CuppingsView from './CuppingsView.vue'
import { useCuppings } from './useCuppings'

// The dialogs load on their first opening; the test runner compiles them then, which takes
// seconds on a busy machine.
const FIRST_OPENING = { timeout: 15_000 }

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

// The database's part is its own tests'; here a page is the window of the rows as given, and
// the filters the screen sends are read from its calls.
function listing(
  rows: () => CuppingRow[],
  choices = { coffee: [] as string[], cupper: [] as string[] },
) {
  return {
    commands: {
      cuppings_list: (args: { page?: CuppingPageQuery } | undefined) => {
        const page = args?.page
        if (!page) return rows()
        const from = page.offset ?? 0
        return { rows: rows().slice(from, from + (page.limit ?? 50)), total: rows().length }
      },
      cuppings_list_choices: () => choices,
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
  return mountWithPage(CuppingsView, { shell: listing(() => rows) })
}

/** The page argument of the screen's last list call. */
function lastPage(shell: Page['shell']): CuppingPageQuery | undefined {
  const calls = shell?.callsOf('cuppings_list') ?? []
  return (calls.at(-1) as { page?: CuppingPageQuery } | undefined)?.page
}

/** Sets one of the screen's choices: coffee, cupper, minimum score, date range. */
async function choose(wrapper: Page['wrapper'], filter: string, value: unknown) {
  const select = wrapper
    .findAllComponents({ name: 'FilterChoice' })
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
  it('shows each cupping in the order answered with its display values', async () => {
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

  it('writes scores with the decimal sign of the page language', async () => {
    await mountScreen([cupping({ local_uuid: 'a', total_score: 79.125 })])
    expect(cells(tableRows()[0])[4]).toBe('79.13')
    try {
      // Switched while the screen is open: the kept rows are written again.
      await setLocale('de-DE')
      await flushPromises()
      expect(cells(tableRows()[0])[4]).toBe('79,13')
    } finally {
      await setLocale('en-GB')
    }
  })

  // The any-score choice is words in the page's language, at rest and among the choices; the
  // thresholds stay figures.
  it.each([
    ['en-GB', 'Any score'],
    ['de-DE', 'Jede Bewertung'],
    ['ja-JP', 'すべてのスコア'],
  ] as const)('names the any-score choice in %s', async (locale, any) => {
    const { wrapper } = await mountScreen([cupping({ local_uuid: 'a' })])
    try {
      await setLocale(locale)
      await flushPromises()
      const score = wrapper
        .findAllComponents({ name: 'FilterChoice' })
        .find((c) => c.attributes('data-test') === 'cuppings-filter-score')
      const titles = (score?.props('items') as { title: string }[]).map((item) => item.title)
      expect(titles).toEqual([any, '≥ 80', '≥ 85', '≥ 90'])
      expect(score?.text()).toContain(any)
    } finally {
      await setLocale('en-GB')
    }
  })

  it('offers the stored roasts in its form after a fresh start, read only when the form opens', async () => {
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
    const { wrapper, shell } = await mountWithPage(CuppingsView, {
      shell: { commands: { ...listing(() => []).commands, roasts_list: () => [roast] } },
    })
    expect($('[data-test="cuppings-empty"]').textContent.trim()).toBe(
      'No cuppings yet. Add one from a completed roast.',
    )
    // The whole roasts list is read for the form alone.
    expect(shell?.callsOf('roasts_list')).toHaveLength(0)
    buttonNamed('Cupping').click()
    // The form loads on its first opening.
    await vi.waitFor(() => {
      expect(document.querySelector('[data-test="cupping-form-picker"]')).not.toBeNull()
    }, FIRST_OPENING)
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
    // Local midnight of 4 March is within the seven days; of 3 March it is not.
    [
      'the last 7 days from the first local midnight within',
      'date',
      '7d',
      { dateFrom: '2026-03-04' },
    ],
    ['the last 90 days', 'date', '90d', { dateFrom: '2025-12-11' }],
    ['at least 85', 'score', 85, { minScore: 85 }],
    ['one coffee', 'coffee', 'Kenya Nyeri', { coffee: 'Kenya Nyeri' }],
    ['one cupper', 'cupper', 'Bo', { cupper: 'Bo' }],
  ])('asks for %s from the first row on', async (_, filter, value, sent) => {
    vi.useFakeTimers({ now: NOW, toFake: ['Date'] })
    const rows = Array.from({ length: 51 }, (_, i) => cupping({ local_uuid: `c-${i}` }))
    const { wrapper, shell } = await mountWithPage(CuppingsView, {
      shell: listing(() => rows, { coffee: ['Kenya Nyeri'], cupper: ['Ana', 'Bo'] }),
    })
    $('[data-testid="pager-next"]').click()
    await flushPromises()
    expect(lastPage(shell)).toEqual({ offset: 50, limit: 50 })
    await choose(wrapper, filter, value)
    expect(lastPage(shell)).toEqual({ offset: 0, limit: 50, ...sent })
  })

  it('offers the names the database gives, in the language order', async () => {
    const { wrapper } = await mountWithPage(CuppingsView, {
      shell: listing(() => [], {
        coffee: ['Burundi', 'kenya', 'Éthiopie'],
        cupper: ['Ana', 'Bo', 'ana'],
      }),
    })
    const items = (filter: string) =>
      wrapper
        .findAllComponents({ name: 'FilterChoice' })
        .find((c) => c.attributes('data-test') === `cuppings-filter-${filter}`)
        ?.props('items') as unknown
    expect(items('coffee')).toEqual(['Burundi', 'Éthiopie', 'kenya'])
    expect(items('cupper')).toEqual(['ana', 'Ana', 'Bo'])
  })

  it('sends the trimmed search, counts what passes, and clears back to every row', async () => {
    let rows = [
      cupping({ local_uuid: 'a', notes: 'one' }),
      cupping({ local_uuid: 'b', notes: 'two' }),
    ]
    const { shell } = await mountWithPage(CuppingsView, { shell: listing(() => rows) })
    expect($('[data-test="cuppings-count"]').textContent.trim()).toBe('2')
    const all = rows
    rows = []
    await typeSearch('  KENYA nyeri ')
    expect(lastPage(shell)).toEqual({ offset: 0, limit: 50, search: 'KENYA nyeri' })
    expect($('[data-test="cuppings-count"]').textContent.trim()).toBe('0')
    expect($('[data-test="cuppings-empty"]').textContent.trim()).toBe(
      'No matches for these filters',
    )
    rows = all
    buttonNamed('Clear filters').click()
    await flushPromises()
    expect(lastPage(shell)).toEqual({ offset: 0, limit: 50 })
    expect(shownNotes()).toEqual(['one', 'two'])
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
    expect($('[data-testid="pager-range"]').textContent.trim()).toBe('51–51 of 51')
    await typeSearch('n')
    expect(tableRows()).toHaveLength(50)
    expect($('[data-testid="pager-range"]').textContent.trim()).toBe('1–50 of 51')
  })

  it('a return visit draws the kept page before asking, then shows what changed meanwhile', async () => {
    let rows = [cupping({ local_uuid: 'a', notes: 'first' })]
    const show = ref(true)
    const Host = defineComponent(() => () => (show.value ? h(CuppingsView) : null))
    const { shell } = await mountWithPage(Host, { shell: listing(() => rows) })
    const asked = () => shell?.callsOf('cuppings_list').length
    expect(shownNotes()).toEqual(['first'])
    show.value = false
    await flushPromises()
    const before = asked()
    rows = [...rows, cupping({ local_uuid: 'b', notes: 'second' })]
    show.value = true
    await nextTick()
    expect([shownNotes(), asked()]).toEqual([['first'], before])
    await vi.waitFor(() => {
      expect(shownNotes()).toEqual(['first', 'second'])
    })
  })

  it('kept between visits: asks nothing while hidden, then draws the kept page unfiltered and what changed meanwhile', async () => {
    let rows = [cupping({ local_uuid: 'a', notes: 'first' })]
    const Away = defineComponent({ name: 'AwayScreen', render: () => h('p') })
    const current = shallowRef<Component>(CuppingsView)
    const Host = defineComponent(() => () => [
      h(KeptScreen, { shown: current.value === CuppingsView }, () => h(CuppingsView)),
      current.value === Away ? h(Away) : null,
    ])
    const { shell } = await mountWithPage(Host, { shell: listing(() => rows) })
    const pagesAsked = () =>
      (shell?.callsOf('cuppings_list') ?? []).filter((args) => args !== undefined).length
    await typeSearch('first')
    expect(lastPage(shell)?.search).toBe('first')

    current.value = Away
    await flushPromises()
    const asked = pagesAsked()
    // The store reads the changed table while the screen is hidden.
    rows = [...rows, cupping({ local_uuid: 'b', notes: 'second' })]
    await useCuppings().refreshLocal()
    await flushPromises()
    expect(pagesAsked()).toBe(asked)

    current.value = CuppingsView
    await nextTick()
    expect(shownNotes()).toEqual(['first'])
    expect(($('[data-test="cuppings-search"] input') as HTMLInputElement).value).toBe('')
    await vi.waitFor(() => {
      expect(shownNotes()).toEqual(['first', 'second'])
    })
    expect(lastPage(shell)?.search).toBeUndefined()
  })

  it('asks for its page again when the store reads a changed table, and never for the whole list', async () => {
    let rows = [cupping({ local_uuid: 'a', notes: 'first' })]
    const { shell } = await mountWithPage(CuppingsView, { shell: listing(() => rows) })
    await flushPromises()
    const whole = () => (shell?.callsOf('cuppings_list') ?? []).filter((args) => !args).length
    const wholeBefore = whole()
    expect(shownNotes()).toEqual(['first'])
    // What a pull after a change notice ends with.
    rows = [cupping({ local_uuid: 'b', notes: 'pulled' }), ...rows]
    await useCuppings().refreshLocal()
    await flushPromises()
    expect(shownNotes()).toEqual(['pulled', 'first'])
    // The one whole read above is the store's own, not the screen's.
    expect(whole()).toBe(wholeBefore + 1)
  })

  it('opens the detail of the clicked row', async () => {
    await mountScreen([
      cupping({ local_uuid: 'a' }),
      cupping({ local_uuid: 'b', coffee_name_snapshot: 'Huila', cupping_date: '2026-01-02' }),
    ])
    ;(tableRows()[1] as HTMLElement).click()
    await vi.waitFor(() => {
      expect(document.querySelector('[data-test="cupping-detail-title"]')).not.toBeNull()
    }, FIRST_OPENING)
    expect($('[data-test="cupping-detail-title"]').textContent.replace(/\s+/g, ' ').trim()).toBe(
      'Huila · 2 Jan 2026',
    )
  })
})
