// The roasts screen's page. The archive is asked for the rows the page needs, filtered by the
// database; the finished batches that only the schedule knows (few) are merged in by the list's
// order, so the page holds what one sorted list of both would. The last answers are kept at
// module level: a return visit draws its page at once and asks again in the background.
import { computed, ref, shallowRef, watch } from 'vue'
import type { Ref } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { ListPage, RoastChoices, RoastListRow, RoastPageQuery } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import { useSchedule } from '../schedule/useSchedule'
import { inLanguageOrder } from '../shared/languageOrder'
import { lastResult } from '../shared/lastResult'
import { keepFirstPageAhead, keptPages, pageKey } from '../shared/keptPages'
import { sameTexts } from '../shared/sameRows'
import { pageFilters } from '../shared/pageFilters'
import { askWhileShown } from '../shared/shownScreen'
import { pagerOver } from '../shared/useTablePager'
import { CHOICE_COLUMNS, entryText, filterRoastEntries, startFilters } from './roastRows'
import type { RoastFilters } from './roastRows'
import { archiveEntry, batchEntry, entriesNewestFirst, isFinished } from './useRoasts'
import type { RoastEntry } from './useRoasts'

export const PAGE_SIZE = 50
// The most rows one answer holds (the command refuses more).
const MOST_ROWS = 1000
const DASH = '—'

/**
 * The archive's part of the page from `start`, `size` long, when `batches` finished batches of the
 * schedule pass the filters: as many rows more on either side, wherever those batches fall.
 */
export function archiveQuery(
  filters: RoastFilters,
  start: number,
  size: number,
  batches: number,
): RoastPageQuery {
  const offset = Math.max(0, start - batches)
  return {
    offset,
    limit: Math.min(MOST_ROWS, start + size + batches - offset),
    ...pageFilters(filters, CHOICE_COLUMNS),
  }
}

/**
 * Entries `start` to `start + size` of the one list of the archive's passing roasts and
 * `batches`, both newest first, a batch after the roasts it ties with. `rows` are the archive's
 * from its `from`-th on, `archiveTotal` in all: asked by `archiveQuery`, they reach every entry
 * of the page. A batch is placed only where its place is certain: before the first row when the
 * rows start the archive, between two rows, or after the last when they end it.
 */
export function mergeWindow(
  rows: readonly RoastEntry[],
  from: number,
  archiveTotal: number,
  batches: readonly RoastEntry[],
  start: number,
  size: number,
): RoastEntry[] {
  const page: RoastEntry[] = []
  let position = from
  let b = 0
  const place = (entry: RoastEntry) => {
    if (position >= start && position < start + size) page.push(entry)
    position++
  }
  // Batches before the first row of a later window lie before the page; only their count counts.
  if (from > 0) {
    while (b < batches.length && (rows.length === 0 || entriesNewestFirst(rows[0], batches[b]) > 0))
      b++
    position += b
  }
  for (const row of rows) {
    while (b < batches.length && entriesNewestFirst(row, batches[b]) > 0) place(batches[b++])
    place(row)
  }
  if (from + rows.length >= archiveTotal) while (b < batches.length) place(batches[b++])
  return page
}

/** The filters' names: the archive's and the schedule's batches', in the language's order. */
export const mergedChoices = lastResult(
  (archive: RoastChoices, batches: readonly RoastEntry[], lang: string): RoastChoices => {
    const choices = {} as RoastChoices
    for (const column of CHOICE_COLUMNS) {
      const names = [...archive[column]]
      for (const batch of batches) {
        const text = entryText(batch, column)
        if (text !== DASH) names.push(text)
      }
      choices[column] = inLanguageOrder(names, lang)
    }
    return choices
  },
)

/** Which of the schedule references have a stored roast, asked a page of them at a time. */
async function withStoredRoasts(nums: readonly number[]): Promise<Set<number>> {
  const found = new Set<number>()
  for (let i = 0; i < nums.length; i += MOST_ROWS) {
    const schedules = nums.slice(i, i + MOST_ROWS)
    for (let offset = 0; ;) {
      const reply = (await invoke('roasts_list', {
        page: { schedules, offset, limit: MOST_ROWS, orderBy: 'createdAt' },
      })) as ListPage<RoastListRow>
      for (const row of reply.rows) if (row.roastScheduleId !== null) found.add(row.roastScheduleId)
      offset += reply.rows.length
      if (reply.rows.length === 0 || offset >= reply.total) break
    }
  }
  return found
}

interface ArchivePage {
  entries: RoastEntry[]
  rows: RoastListRow[]
  total: number
}

// The archive's answer with the window it was asked for: its offset and the page's first entry.
interface Shown {
  page: ArchivePage
  from: number
  start: number
}

const NO_CHOICES: RoastChoices = { coffee: [], operator: [], machine: [], profile: [] }
// A page's entries are made once per answer.
const kept = keptPages<ListPage<RoastListRow>, ArchivePage>((reply) => ({
  rows: reply.rows,
  entries: reply.rows.map(archiveEntry),
  total: reply.total,
}))
const keptChoices = shallowRef<RoastChoices>(NO_CHOICES)
/** The finished batches looked up, those of them with a stored roast, and the batches' key. */
const checked = shallowRef<ReadonlySet<number>>(new Set())
const stored = shallowRef<ReadonlySet<number>>(new Set())
const storedFor = ref<string | null>(null)
/** Stored roasts in all, from the last answer without filters; null before the first. */
const everyStored = ref<number | null>(null)

registerStoreReset(() => {
  kept.clear()
  keptChoices.value = NO_CHOICES
  checked.value = new Set()
  stored.value = new Set()
  storedFor.value = null
  everyStored.value = null
})

function sameChoices(a: RoastChoices, b: RoastChoices): boolean {
  return CHOICE_COLUMNS.every((c) => sameTexts(a[c], b[c]))
}

function sameSet(a: ReadonlySet<number>, b: ReadonlySet<number>): boolean {
  return a.size === b.size && [...a].every((n) => b.has(n))
}

function isStart(query: RoastPageQuery): boolean {
  return Object.keys(query).every((key) => key === 'offset' || key === 'limit')
}

function askPage(q: RoastPageQuery): Promise<ListPage<RoastListRow>> {
  return invoke('roasts_list', { page: q }) as Promise<ListPage<RoastListRow>>
}

/** The archive's answer for a page, kept under its key. */
function keepAnswer(q: RoastPageQuery, reply: ListPage<RoastListRow>): ArchivePage {
  const got = kept.keep(pageKey(q), reply)
  if (isStart(q)) everyStored.value = got.total
  return got
}

async function loadChoices(): Promise<void> {
  if (!isInsideShell()) return
  try {
    const got = await invoke('roasts_list_choices')
    if (!sameChoices(keptChoices.value, got)) keptChoices.value = got
  } catch (reason) {
    console.warn('[useRoastsPage] roasts_list_choices failed', reason)
  }
}

/**
 * The first page of the archive and the filters' choices, asked before the screen's first visit:
 * the visit then draws its rows as it builds the screen, and asks again behind them as a return
 * visit does. A page that the schedule's own batches change is asked for on the visit.
 */
export async function askAhead(): Promise<void> {
  if (!isInsideShell()) return
  const q = archiveQuery(startFilters(), 0, PAGE_SIZE, 0)
  await keepFirstPageAhead(
    () => askPage(q),
    (reply) => keepAnswer(q, reply),
    '[useRoastsPage] roasts_list',
  )
  await loadChoices()
}

/** The page for `filters`: kept or asked for, the batches of the schedule merged in. */
export function useRoastsPage(filters: Ref<RoastFilters>) {
  const schedule = useSchedule()
  const page = ref(1)

  const finished = computed(() => schedule.schedule.value.filter(isFinished))
  const finishedKey = computed(() => finished.value.map((row) => row.num).join(','))
  /** The finished batches without a stored roast, newest first; one not looked up yet waits. */
  const scheduleOnly = computed(() =>
    finished.value
      .filter((row) => checked.value.has(row.num) && !stored.value.has(row.num))
      .map(batchEntry)
      .sort(entriesNewestFirst),
  )
  const batches = computed(() => filterRoastEntries(scheduleOnly.value, filters.value))
  const start = computed(() => (page.value - 1) * PAGE_SIZE)
  const query = computed(() =>
    archiveQuery(filters.value, start.value, PAGE_SIZE, batches.value.length),
  )
  const key = computed(() => pageKey(query.value))
  const shownFor = (k: string): Shown | null => {
    const held = kept.get(k)
    if (!held) return null
    return { page: held, from: query.value.offset ?? 0, start: start.value }
  }
  const answer = shallowRef<Shown | null>(shownFor(key.value))
  const loading = ref(false)
  let asked = 0
  let pending: { key: string; done: Promise<void> } | null = null

  async function ask(q: RoastPageQuery, at: number): Promise<void> {
    const mine = ++asked
    loading.value = true
    try {
      const got: ArchivePage = isInsideShell()
        ? keepAnswer(q, await askPage(q))
        : { rows: [], entries: [], total: 0 }
      if (mine === asked) answer.value = { page: got, from: q.offset ?? 0, start: at }
    } catch (reason) {
      console.warn('[useRoastsPage] roasts_list failed', reason)
    } finally {
      if (mine === asked) loading.value = false
    }
  }

  /** The page asked for; a second call for the same page while it runs shares it. */
  function load(): Promise<void> {
    const k = key.value
    if (pending?.key === k) return pending.done
    const done = ask(query.value, start.value)
    const mine = { key: k, done }
    pending = mine
    void done.finally(() => {
      if (pending === mine) pending = null
    })
    return done
  }

  // A batch is the schedule's alone when the archive holds no roast of it; when the archive
  // cannot be read, every finished batch is, as in the whole list.
  let checking: { key: string; done: Promise<void> } | null = null
  function checkStored(): Promise<void> {
    const k = finishedKey.value
    if (checking?.key === k) return checking.done
    const mine = { key: k, done: lookUp(k) }
    checking = mine
    void mine.done.finally(() => {
      if (checking === mine) checking = null
    })
    return mine.done
  }

  async function lookUp(k: string): Promise<void> {
    const nums = finished.value.map((row) => row.num)
    let found = new Set<number>()
    if (isInsideShell() && nums.length > 0)
      try {
        found = await withStoredRoasts(nums)
      } catch (reason) {
        console.warn('[useRoastsPage] roasts_list failed', reason)
      }
    if (k !== finishedKey.value) return
    if (!sameSet(checked.value, new Set(nums))) checked.value = new Set(nums)
    if (!sameSet(stored.value, found)) stored.value = found
    storedFor.value = k
  }

  /**
   * Which of the schedule's batches are stored, then the page and the choices, while the schedule
   * refreshes beside them: the archive is on this machine, and a cloud that is slow to answer must
   * not hold its page. Batches the refresh brings are looked up and merged in as it ends.
   */
  async function reload(): Promise<void> {
    const refreshed = schedule.refresh()
    await checkStored()
    await Promise.all([load(), loadChoices(), refreshed])
  }

  // A new filter or page shows what is kept for it at once, then asks; while the schedule's
  // batches are being looked up the page waits for them. A hidden screen asks when it is shown.
  const whenShown = askWhileShown()
  watch(key, (k) => {
    answer.value = shownFor(k) ?? answer.value
    if (storedFor.value === finishedKey.value) whenShown(load)
  })
  watch(finishedKey, () => {
    whenShown(() => checkStored().then(load))
  })

  // An answer for other filters stays shown, merged as well as it goes, until the new one is in.
  const entries = computed(() => {
    const shown = answer.value
    if (!shown) return []
    const { page: got, from, start: at } = shown
    return mergeWindow(got.entries, from, got.total, batches.value, at, PAGE_SIZE)
  })
  const total = computed(() => (answer.value?.page.total ?? 0) + batches.value.length)
  const pager = pagerOver(page, total, entries, PAGE_SIZE)
  /** Whether there is any roast or finished batch, filters aside. */
  const hasAny = computed(
    () => (everyStored.value ?? answer.value?.page.total ?? 0) + scheduleOnly.value.length > 0,
  )

  return {
    pager,
    loading,
    hasAny,
    /** The archive's names and those of the schedule's own batches. */
    choices: computed(() => ({ archive: keptChoices.value, batches: scheduleOnly.value })),
    reload,
    isLoading: computed(() => loading.value || schedule.isLoading.value),
    /** Whether a page is shown already (kept from an earlier visit or answered). */
    shown: computed(() => answer.value !== null),
  }
}
