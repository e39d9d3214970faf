// The cuppings screen's page, asked of the database with the screen's filters: a visit never
// fetches the whole list. The last answers are kept at module level, so a return visit draws its
// page at once and asks again in the background; a change of the store's list (a pull after a
// change notice, a cupping made here) asks again too.
import { computed, ref, shallowRef, watch } from 'vue'
import type { Ref } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { CuppingChoices, CuppingPageQuery, CuppingRow, ListPage } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import { inLanguageOrder } from '../shared/languageOrder'
import { lastResult } from '../shared/lastResult'
import { keepFirstPageAhead, keptPages, pageKey } from '../shared/keptPages'
import { sameTexts } from '../shared/sameRows'
import { pageFilters } from '../shared/pageFilters'
import { pagerOver } from '../shared/useTablePager'
import { startFilters, toDisplayRow } from './cuppingRows'
import type { CuppingFilters, DateRange } from './cuppingRows'
import { useCuppings } from './useCuppings'
import { askWhileShown } from '../shared/shownScreen'

export const PAGE_SIZE = 50
const DAY_MS = 86_400_000
const CHOICE_COLUMNS = ['coffee', 'cupper'] as const
const RANGE_DAYS: Record<Exclude<DateRange, 'all'>, number> = { '7d': 7, '30d': 30, '90d': 90 }

/**
 * The page's rows as the table shows them; a return visit finds the kept page's made. The
 * language is an argument because the scores are written in it: another one makes them again.
 */
export const displayRows = lastResult(
  // eslint-disable-next-line @typescript-eslint/no-unused-vars -- a key of the kept rows only
  (rows: readonly CuppingRow[], _lang: string) => rows.map(toDisplayRow),
)

/** The filters' names in the language's order, sorted once per answer and language. */
export const sortChoices = lastResult((given: CuppingChoices, lang: string): CuppingChoices => {
  return {
    coffee: inLanguageOrder(given.coffee, lang),
    cupper: inLanguageOrder(given.cupper, lang),
  }
})

function two(n: number): string {
  return String(n).padStart(2, '0')
}

/**
 * The first day whose local midnight lies within the range, as YYYY-MM-DD; null for "all". A day
 * in the future is always within.
 */
export function firstDayWithin(range: DateRange, now: number): string | null {
  if (range === 'all') return null
  const cutoff = new Date(now - RANGE_DAYS[range] * DAY_MS)
  const day = new Date(cutoff.getFullYear(), cutoff.getMonth(), cutoff.getDate())
  if (day.getTime() < cutoff.getTime()) day.setDate(day.getDate() + 1)
  return `${day.getFullYear()}-${two(day.getMonth() + 1)}-${two(day.getDate())}`
}

/** The page argument of `cuppings_list` for the screen's filters and its 1-based page. */
export function pageQuery(filters: CuppingFilters, page: number, now: number): CuppingPageQuery {
  const query: CuppingPageQuery = {
    offset: (page - 1) * PAGE_SIZE,
    limit: PAGE_SIZE,
    ...pageFilters(filters, CHOICE_COLUMNS),
  }
  if (filters.minScore !== null) query.minScore = filters.minScore
  const from = firstDayWithin(filters.dateRange, now)
  if (from !== null) query.dateFrom = from
  return query
}

function isStart(query: CuppingPageQuery): boolean {
  return Object.keys(query).every((key) => key === 'offset' || key === 'limit')
}

const kept = keptPages<ListPage<CuppingRow>>()
const keptChoices = shallowRef<CuppingChoices>({ coffee: [], cupper: [] })
/** Live cuppings in all, from the last answer without filters; null before the first. */
const everyCount = ref<number | null>(null)

registerStoreReset(() => {
  kept.clear()
  keptChoices.value = { coffee: [], cupper: [] }
  everyCount.value = null
})

function askPage(q: CuppingPageQuery): Promise<ListPage<CuppingRow>> {
  return invoke('cuppings_list', { page: q }) as Promise<ListPage<CuppingRow>>
}

/** The database's answer for a page, kept under its key. */
function keepAnswer(q: CuppingPageQuery, reply: ListPage<CuppingRow>) {
  const got = kept.keep(pageKey(q), reply)
  if (isStart(q)) everyCount.value = got.total
  return got
}

async function loadChoices(): Promise<void> {
  if (!isInsideShell()) return
  try {
    const got = await invoke('cuppings_list_choices')
    const old = keptChoices.value
    if (!sameTexts(old.coffee, got.coffee) || !sameTexts(old.cupper, got.cupper))
      keptChoices.value = got
  } catch (reason) {
    console.warn('[useCuppingsPage] cuppings_list_choices failed', reason)
  }
}

/**
 * The first page and the filters' choices, asked before the screen's first visit: the visit then
 * draws its rows as it builds the screen, and asks again behind them as a return visit does.
 */
export async function askAhead(now: number = Date.now()): Promise<void> {
  if (!isInsideShell()) return
  const q = pageQuery(startFilters(), 1, now)
  await keepFirstPageAhead(
    () => askPage(q),
    (reply) => keepAnswer(q, reply),
    '[useCuppingsPage] cuppings_list',
  )
  await loadChoices()
}

/**
 * The page for `filters` and `page`, kept or asked for. `now` gives the date ranges their day.
 * Answers that come back after the screen asked for another page are dropped.
 */
export function useCuppingsPage(filters: Ref<CuppingFilters>, now: () => number = Date.now) {
  const store = useCuppings()
  const page = ref(1)
  const query = computed(() => pageQuery(filters.value, page.value, now()))
  const key = computed(() => pageKey(query.value))
  const answer = shallowRef<ListPage<CuppingRow> | null>(kept.get(key.value) ?? null)
  const loading = ref(false)
  let asked = 0

  async function load(): Promise<void> {
    if (!isInsideShell()) return
    const ask = ++asked
    const q = query.value
    loading.value = true
    try {
      const got = keepAnswer(q, await askPage(q))
      if (ask === asked) answer.value = got
    } catch (reason) {
      console.warn('[useCuppingsPage] cuppings_list failed', reason)
    } finally {
      if (ask === asked) loading.value = false
    }
  }

  /** The page and the choices asked for again; the kept ones stay shown meanwhile. */
  function reload(): Promise<unknown> {
    return Promise.all([load(), loadChoices()])
  }

  // A new filter or page shows what is kept for it at once, then asks; a hidden screen asks
  // when it is shown again.
  const whenShown = askWhileShown()
  watch(key, (k) => {
    answer.value = kept.get(k) ?? answer.value
    whenShown(load)
  })
  // The store's list changes after a pull or a local cupping: the table changed.
  watch(store.cuppings, () => {
    whenShown(reload)
  })

  const rows = computed(() => answer.value?.rows ?? [])
  const total = computed(() => answer.value?.total ?? 0)
  /** Whether there is any live cupping, filters aside. */
  const hasAny = computed(() => (everyCount.value ?? total.value) > 0)
  // A page past the end after the list shrank goes back to the last one there is.
  const pager = pagerOver(page, total, rows, PAGE_SIZE)

  return {
    pager,
    loading,
    hasAny,
    choices: keptChoices,
    reload,
    /** Whether a page is shown already (kept from an earlier visit or answered). */
    shown: computed(() => answer.value !== null),
  }
}
