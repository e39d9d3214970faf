// The cuppings the database holds, one list for the whole page. The roasts list takes each
// roast's score from it, and the cupping form its prefill.
import { readonly, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { CuppingRow } from '../bridge'
import { registerStoreReset } from '../testing/storeResets'

const cuppings = shallowRef<CuppingRow[]>([])
let started = false

registerStoreReset(() => {
  cuppings.value = []
  started = false
})

/** Reloads the list; a failure rejects and keeps the previous list. */
async function refreshLocal(): Promise<void> {
  if (!isInsideShell()) return
  cuppings.value = await invoke('cuppings_list')
}

type Candidate = Pick<
  CuppingRow,
  'deleted_at' | 'roast_schedule_id' | 'total_score' | 'cupping_date' | 'updated_at'
>

function latestKey(row: Candidate): string {
  return `${row.cupping_date ?? ''}T${String(row.updated_at)}`
}

/**
 * The latest live cupping of one schedule: the greatest date-then-update key compared as text, a
 * later row winning a tie. A cupping without date has a key starting with "T", which sorts after
 * every dated one. With `scored`, only cuppings with a total take part.
 */
export function latestCupping<T extends Candidate>(
  rows: readonly T[],
  scheduleId: number,
  scored = false,
): T | null {
  let best: T | null = null
  let bestKey = ''
  for (const row of rows) {
    if (row.deleted_at !== null || row.roast_schedule_id !== scheduleId) continue
    if (scored && row.total_score === null) continue
    const key = latestKey(row)
    if (best === null || key >= bestKey) {
      best = row
      bestKey = key
    }
  }
  return best
}

/** Each schedule id's score: the total of its latest scored cupping. */
export function scoresBySchedule(rows: readonly Candidate[]): Map<number, number> {
  const best = new Map<number, { key: string; score: number }>()
  for (const row of rows) {
    if (row.deleted_at !== null || row.roast_schedule_id === null || row.total_score === null)
      continue
    const key = latestKey(row)
    const held = best.get(row.roast_schedule_id)
    if (!held || key >= held.key) best.set(row.roast_schedule_id, { key, score: row.total_score })
  }
  return new Map([...best].map(([id, { score }]) => [id, score]))
}

const store = { cuppings: readonly(cuppings), refreshLocal }

export function useCuppings(): typeof store {
  if (!started) {
    started = true
    refreshLocal().catch(() => undefined)
  }
  return store
}
