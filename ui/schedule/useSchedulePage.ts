// The schedule screen's page. The batches made here come from the database a page at a time,
// filtered there; the cloud's rows (a few hundred) follow them, filtered here, as the one list
// of the store has them. The last answers are kept at module level: a return visit draws its
// page at once and asks again in the background.
import { computed, ref, shallowRef, watch } from 'vue'
import type { Ref } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { ListPage, LocalScheduleRow, ScheduleChoices, SchedulePageQuery } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import { inLanguageOrder } from '../shared/languageOrder'
import { lastResult } from '../shared/lastResult'
import { keptPages, pageKey } from '../shared/keptPages'
import { sameTexts } from '../shared/sameRows'
import { pageFilters } from '../shared/pageFilters'
import { askWhileShown } from '../shared/shownScreen'
import { pagerOver } from '../shared/useTablePager'
import { allChoices, keptFilter, scopeDays } from './scheduleRules'
import type { ChoiceMember, ScheduleFilters } from './scheduleRules'
import { fromLocalRow, useSchedule } from './useSchedule'
import type { ScheduleItem } from './useSchedule'

export const PAGE_SIZE = 50
const CHOICE_MEMBERS: readonly ChoiceMember[] = ['operator', 'machine', 'profile']

/** The page argument of `schedules_list_unsynced` for the filters, from row `start` on. */
export function localQuery(
  filters: ScheduleFilters,
  today: string,
  start: number,
  size: number,
): SchedulePageQuery {
  const query: SchedulePageQuery = {
    offset: start,
    limit: size,
    ...pageFilters(filters, CHOICE_MEMBERS),
  }
  if (filters.showCompleted) query.showCompleted = true
  const days = scopeDays(filters.scope, today)
  if (days) {
    query.dateFrom = days.from
    query.dateTo = days.to
  }
  return query
}

/**
 * Rows `start` to `start + size` of the one list: `local` are the local rows from `start` on,
 * `localTotal` of them pass in all, and the passing cloud rows follow the last of them.
 */
export function pageWindow(
  local: readonly ScheduleItem[],
  localTotal: number,
  cloud: readonly ScheduleItem[],
  start: number,
  size: number,
): ScheduleItem[] {
  const from = Math.max(0, start - localTotal)
  return [...local.slice(0, size), ...cloud.slice(from, from + size - Math.min(local.length, size))]
}

/** The filters' names: the local batches' (from the database) and the cloud rows'. */
export const mergedChoices = lastResult(
  (
    local: ScheduleChoices,
    cloud: readonly ScheduleItem[],
    lang: string,
  ): Record<ChoiceMember, string[]> => {
    const fromCloud = allChoices(cloud, lang)
    const merged = {} as Record<ChoiceMember, string[]>
    for (const member of CHOICE_MEMBERS)
      merged[member] = inLanguageOrder([...local[member], ...fromCloud[member]], lang)
    return merged
  },
)

/** The page's local rows as the screen shows them, made once per answer. */
const pageItems = lastResult((rows: readonly LocalScheduleRow[]) => rows.map(fromLocalRow))

/** The store's local rows by number: a row patched there before its write shows patched. */
const byNum = lastResult(
  (rows: readonly ScheduleItem[]) => new Map(rows.map((row) => [row.num, row])),
)

interface LocalAnswer {
  page: ListPage<LocalScheduleRow>
  start: number
}

const NO_CHOICES: ScheduleChoices = { operator: [], machine: [], profile: [] }
const kept = keptPages<ListPage<LocalScheduleRow>>()
const keptChoices = shallowRef<ScheduleChoices>(NO_CHOICES)
/** Local batches in all, completed ones too; null before the first answer. */
const everyLocal = ref<number | null>(null)
// The least page that answers how many there are.
const EVERY: SchedulePageQuery = { showCompleted: true, limit: 1 }

registerStoreReset(() => {
  kept.clear()
  keptChoices.value = NO_CHOICES
  everyLocal.value = null
})

/** The page for `filters` on the local day `today`: kept or asked for, the cloud rows after. */
export function useSchedulePage(filters: Ref<ScheduleFilters>, today: Ref<string>) {
  const store = useSchedule()
  const page = ref(1)
  const start = computed(() => (page.value - 1) * PAGE_SIZE)
  const query = computed(() => localQuery(filters.value, today.value, start.value, PAGE_SIZE))
  const key = computed(() => pageKey(query.value))
  const shownFor = (k: string): LocalAnswer | null => {
    const held = kept.get(k)
    return held ? { page: held, start: start.value } : null
  }
  const answer = shallowRef<LocalAnswer | null>(shownFor(key.value))
  const loading = ref(false)
  let asked = 0

  async function load(): Promise<void> {
    if (!isInsideShell()) {
      answer.value = { page: { rows: [], total: 0 }, start: start.value }
      return
    }
    const mine = ++asked
    const k = key.value
    const q = query.value
    const at = start.value
    loading.value = true
    try {
      const reply = (await invoke('schedules_list_unsynced', {
        page: q,
      })) as ListPage<LocalScheduleRow>
      const got = kept.keep(k, reply)
      // The kept page again changes nothing on screen: no second build of its rows.
      const shown = answer.value
      if (mine === asked && (shown?.page !== got || shown.start !== at))
        answer.value = { page: got, start: at }
    } catch (reason) {
      console.warn('[schedule] schedules_list_unsynced failed', reason)
      // As the store's list does when the local read fails: no local rows.
      if (mine === asked) answer.value = { page: { rows: [], total: 0 }, start: at }
    } finally {
      if (mine === asked) loading.value = false
    }
  }

  /** The count of every local batch and the filters' names, each read by the database. */
  async function loadChoices(): Promise<void> {
    if (!isInsideShell()) return
    try {
      const every = (await invoke('schedules_list_unsynced', {
        page: EVERY,
      })) as ListPage<LocalScheduleRow>
      everyLocal.value = every.total
      const got = await invoke('schedules_list_choices')
      const old = keptChoices.value
      if (!CHOICE_MEMBERS.every((m) => sameTexts(old[m], got[m]))) keptChoices.value = got
    } catch (reason) {
      console.warn('[schedule] schedules_list_choices failed', reason)
    }
  }

  /** The page and the choices asked for again; what is kept stays shown meanwhile. */
  function reload(): Promise<unknown> {
    return Promise.all([load(), loadChoices()])
  }

  // A new filter or page shows what is kept for it at once, then asks; a hidden screen asks
  // when it is shown again.
  const whenShown = askWhileShown()
  watch(key, (k) => {
    answer.value = shownFor(k) ?? answer.value
    whenShown(load)
  })
  // The local rows were read again or patched: the database may hold others now.
  watch(store.localSchedule, () => {
    whenShown(reload)
  })

  const cloud = computed(() => {
    const f = filters.value
    return keptFilter(
      store.cloudSchedule.value,
      f.search,
      f.scope,
      f.operator,
      f.machine,
      f.profile,
      f.showCompleted,
      today.value,
    )
  })
  const rows = computed(() => {
    const shown = answer.value
    if (!shown) return []
    const patched = byNum(store.localSchedule.value)
    const local = pageItems(shown.page.rows).map((row) => patched.get(row.num) ?? row)
    return pageWindow(local, shown.page.total, cloud.value, shown.start, PAGE_SIZE)
  })
  const total = computed(() => (answer.value?.page.total ?? 0) + cloud.value.length)
  // A page past the end after the list shrank goes back to the last one there is.
  const pager = pagerOver(page, total, rows, PAGE_SIZE)

  return {
    pager,
    loading,
    /** What the filters' names come from: the database's names and the cloud rows. */
    choices: computed(() => ({ local: keptChoices.value, cloud: store.cloudSchedule.value })),
    reload,
    /** Whether there is any batch, filters aside. */
    hasAny: computed(
      () =>
        (everyLocal.value ?? store.localSchedule.value.length) + store.cloudSchedule.value.length >
        0,
    ),
    /** Whether a page is shown already (kept from an earlier visit or answered). */
    shown: computed(() => answer.value !== null),
  }
}
