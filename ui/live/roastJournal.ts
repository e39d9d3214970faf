// The roast under way, kept on disk by the native side as it goes, so that a crash or a kill
// loses at most its last second: from CHARGE every reading, event, setpoint and context change
// is appended to the roast's journal about once a second, events at once. The next start offers
// an interrupted roast back with its curve (finish it through the DROP dialog, or discard it).
import { shallowRef, watch } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { RoastJournal } from '../bridge'
import { useInventory } from '../inventory'
import { reloadLocalSchedules, useSchedule } from '../schedule/useSchedule'
import { registerStoreReset } from '../base/storeResets'
import { liveSamples, onLiveSampleAppended } from './liveSamples'
import type { LiveSample } from './liveSamples'
import { useRoastSession } from './useRoastSession'
import type { ControlSetpoint, ResumedRoast, RoastContext, RoastEvent } from './useRoastSession'

const TAG = '[roastJournal]'
export const JOURNAL_FLUSH_MS = 1000

/**
 * A reading by position: elapsed seconds, timestamp, BT, ET, RoR, gas, fan, drum, inlet, stack,
 * damper, source state. A missing reading is null, as JSON writes NaN.
 */
export type SampleRow = (number | null)[]

/** One line of the journal; the first names the roast and holds everything up to then. */
export interface JournalEntry {
  uuid?: string
  startedAt?: number
  chargeDriverElapsed?: number | null
  /** Wall-clock time of the write. */
  at: number
  context?: RoastContext | null
  events?: RoastEvent[]
  /** The setpoints from this index on replace those the journal holds. */
  setpointsFrom?: number
  setpoints?: ControlSetpoint[]
  samples?: SampleRow[]
}

export function sampleRow(s: LiveSample): SampleRow {
  return [
    s.elapsedSeconds,
    s.timestampMs,
    s.btC,
    s.etC,
    s.rorCPerMin,
    s.gasPct,
    s.fanPct,
    s.drumRpm,
    s.inletC,
    s.stackC,
    s.damperPct,
    s.state,
  ]
}

const finite = (v: unknown): v is number => typeof v === 'number' && Number.isFinite(v)
const orNull = (v: unknown): number | null => (finite(v) ? v : null)
const orNaN = (v: unknown): number => (finite(v) ? v : Number.NaN)

function sampleOf(row: unknown): LiveSample | null {
  if (!Array.isArray(row) || !finite(row[0]) || !finite(row[1])) return null
  return {
    elapsedSeconds: row[0],
    timestampMs: row[1],
    btC: orNaN(row[2]),
    etC: orNaN(row[3]),
    rorCPerMin: orNaN(row[4]),
    gasPct: orNull(row[5]),
    fanPct: orNull(row[6]),
    drumRpm: orNull(row[7]),
    inletC: orNull(row[8]),
    stackC: orNull(row[9]),
    damperPct: orNull(row[10]),
    state: finite(row[11]) ? row[11] : 0,
  }
}

function eventOf(value: unknown): RoastEvent | null {
  const e = value as Partial<RoastEvent> | null
  if (typeof e?.type !== 'string' || !finite(e.timeSeconds) || !finite(e.timestampMs)) return null
  return { type: e.type, timeSeconds: e.timeSeconds, timestampMs: e.timestampMs }
}

function setpointOf(value: unknown): ControlSetpoint | null {
  const s = value as Partial<ControlSetpoint> | null
  if (!finite(s?.t) || !finite(s.gas) || !finite(s.fan) || !finite(s.drum)) return null
  return { t: s.t, gas: s.gas, fan: s.fan, drum: s.drum }
}

const list = (v: unknown): unknown[] => (Array.isArray(v) ? v : [])

/** What the offer shows of an interrupted roast, with the session it resumes. */
export interface InterruptedRoast {
  journal: RoastJournal
  resumed: ResumedRoast
  /** Whether DROP was marked before the program ended. */
  dropped: boolean
}

/**
 * The roast a journal holds, as the session takes it back: events and setpoints replayed in
 * order, the context last written, every reading; a DROP that was never marked is taken at the
 * last reading (at the last write without one), never before an event marked.
 */
export function interruptedRoast(journal: RoastJournal): InterruptedRoast {
  const head = journal.entries[0] ?? {}
  let context: RoastContext | null = null
  const events: RoastEvent[] = []
  let setpoints: ControlSetpoint[] = []
  const samples: LiveSample[] = []
  let lastAt = 0
  for (const raw of journal.entries) {
    const entry = raw as Partial<JournalEntry>
    if (finite(entry.at)) lastAt = Math.max(lastAt, entry.at)
    if ('context' in entry) context = (entry.context as RoastContext | null) ?? null
    for (const e of list(entry.events).map(eventOf)) {
      if (e && !events.some((known) => known.type === e.type)) events.push(e)
    }
    if (Array.isArray(entry.setpoints)) {
      const from = finite(entry.setpointsFrom) ? entry.setpointsFrom : setpoints.length
      const added = entry.setpoints.map(setpointOf).filter((s) => s !== null)
      setpoints = [...setpoints.slice(0, from), ...added]
    }
    for (const s of list(entry.samples).map(sampleOf)) if (s) samples.push(s)
  }
  const chargeElapsed = finite(head.chargeDriverElapsed) ? head.chargeDriverElapsed : null
  const charge = events.find((e) => e.type === 'charge')
  const startedAt = finite(head.startedAt) ? head.startedAt : (charge?.timestampMs ?? lastAt)
  if (!charge) events.unshift({ type: 'charge', timeSeconds: 0, timestampMs: startedAt })
  const dropped = events.some((e) => e.type === 'drop')
  if (!dropped) {
    const last = samples.at(-1)
    const timestampMs = last?.timestampMs ?? Math.max(lastAt, startedAt)
    const onSamples = last !== undefined && chargeElapsed !== null
    const seconds = onSamples
      ? last.elapsedSeconds - chargeElapsed
      : (timestampMs - startedAt) / 1000
    const marked = Math.max(0, ...events.map((e) => e.timeSeconds))
    events.push({ type: 'drop', timeSeconds: Math.max(marked, seconds), timestampMs })
  }
  return {
    journal,
    dropped,
    resumed: {
      uuid: journal.uuid,
      context,
      events,
      setpoints,
      chargeDriverElapsed: chargeElapsed,
      startedAt,
      samples,
    },
  }
}

// ---- writing ----

interface Active {
  uuid: string
  startedAt: number
  /** The first entry is on disk. */
  started: boolean
  /** A resumed roast: its readings are all on disk already. */
  frozen: boolean
  samples: LiveSample[]
  eventsSent: number
  setpointsSent: readonly ControlSetpoint[]
  contextSent: Readonly<RoastContext> | null
  flushQueued: boolean
  warned: boolean
}

let active: Active | null = null
let timer: ReturnType<typeof setInterval> | null = null
const stops: (() => void)[] = []
let adopting: string | null = null
// One command at a time, in order: a new roast's first entry never lands before the last one's
// removal.
let tail: Promise<unknown> = Promise.resolve()

function serial<T>(op: () => Promise<T>): Promise<T> {
  const run = tail.then(op, op)
  tail = run.catch(() => undefined)
  return run
}

function stopTimer(): void {
  if (timer !== null) clearInterval(timer)
  timer = null
}

function queueFlush(a: Active): void {
  if (a.flushQueued) return
  a.flushQueued = true
  void serial(() => write(a))
}

async function write(a: Active): Promise<void> {
  a.flushQueued = false
  if (active !== a || !isInsideShell()) return
  const session = useRoastSession()
  const events = session.events.value
  const setpoints = session.setpoints.value
  const context = session.context.value
  const entry: JournalEntry = { at: Date.now() }
  let taken: number
  if (!a.started) {
    // The whole list from the protected pre-roll on; readings buffered so far are in it.
    a.samples = []
    taken = 0
    Object.assign(entry, {
      uuid: a.uuid,
      startedAt: a.startedAt,
      chargeDriverElapsed: session.chargeDriverElapsed.value,
      context,
      events,
      setpoints,
      samples: a.frozen ? [] : liveSamples.value.map(sampleRow),
    })
  } else {
    taken = a.samples.length
    let from = 0
    while (from < a.setpointsSent.length && a.setpointsSent[from] === setpoints[from]) from++
    const changed = from < a.setpointsSent.length || from < setpoints.length
    if (context !== a.contextSent) entry.context = context
    if (events.length > a.eventsSent) entry.events = events.slice(a.eventsSent)
    if (changed) Object.assign(entry, { setpointsFrom: from, setpoints: setpoints.slice(from) })
    if (taken > 0) entry.samples = a.samples.slice(0, taken).map(sampleRow)
    if (Object.keys(entry).length === 1) return
  }
  try {
    await invoke('roast_journal_write', { entryJson: JSON.stringify(entry), start: !a.started })
  } catch (error) {
    // Kept for the next write.
    if (!a.warned) console.warn(`${TAG} write failed`, error)
    a.warned = true
    return
  }
  a.started = true
  a.samples.splice(0, taken)
  a.eventsSent = events.length
  a.setpointsSent = setpoints
  a.contextSent = context
}

function discardJournal(): Promise<null> {
  return serial(() => invoke('roast_journal_discard'))
}

function begin(uuid: string): void {
  const frozen = adopting === uuid
  active = {
    uuid,
    startedAt: Date.now(),
    started: frozen,
    frozen,
    samples: [],
    eventsSent: 0,
    setpointsSent: [],
    contextSent: null,
    flushQueued: false,
    warned: false,
  }
  if (!frozen) queueFlush(active)
  timer ??= setInterval(() => {
    if (active) queueFlush(active)
  }, JOURNAL_FLUSH_MS)
}

function end(): void {
  if (active === null) return
  active = null
  stopTimer()
  void discardJournal().catch((error: unknown) => {
    console.warn(`${TAG} discard failed`, error)
  })
}

registerStoreReset(() => {
  active = null
  adopting = null
  stopTimer()
  offer.value = null
})

/**
 * Starts keeping every roast on disk from its CHARGE until the session is idle again (stored,
 * cancelled or restarted). Once, inside the shell.
 */
export function startRoastJournal(): void {
  if (stops.length > 0 || !isInsideShell()) return
  const session = useRoastSession()
  // Synchronous, so that no reading falls between CHARGE and its journal.
  const stopUuid = watch(
    () => session.uuid.value,
    (uuid) => {
      if (active?.uuid === uuid) return
      if (active !== null) end()
      if (uuid !== null) begin(uuid)
    },
    { flush: 'sync' },
  )
  const stopEvents = watch(
    () => session.events.value,
    () => {
      if (active) queueFlush(active)
    },
    { flush: 'sync' },
  )
  const stopSamples = onLiveSampleAppended((sample) => {
    if (active && !active.frozen && session.status.value !== 'idle') active.samples.push(sample)
  })
  stops.push(stopUuid, stopEvents, stopSamples)
}

/** Stops writing; a journal on disk stays for the next start. */
export function stopRoastJournal(): void {
  for (const stop of stops.splice(0)) stop()
  active = null
  stopTimer()
}

// ---- the offer ----

/** The interrupted roast offered at start, or null. */
export const offer = shallowRef<InterruptedRoast | null>(null)

/** Reads the journal a crash left behind and offers its roast. */
export async function checkInterruptedRoast(): Promise<void> {
  if (!isInsideShell() || useRoastSession().status.value !== 'idle') return
  try {
    const journal = await serial(() => invoke('roast_journal_get'))
    offer.value = journal === null ? null : interruptedRoast(journal)
  } catch (error) {
    console.error(`${TAG} the journal could not be read`, error)
  }
}

/**
 * Takes the offered roast back into the session as dropped, so that the live screen opens its
 * DROP dialog; saving it stores it once and removes the journal.
 */
export function resumeInterruptedRoast(): boolean {
  const found = offer.value
  if (found === null) return false
  const session = useRoastSession()
  adopting = found.resumed.uuid
  let resumed: boolean
  try {
    resumed = session.resume(found.resumed)
  } finally {
    adopting = null
  }
  if (!resumed) return false
  if (active?.uuid === found.resumed.uuid) {
    active.eventsSent = session.events.value.length
    active.setpointsSent = session.setpoints.value
    active.contextSent = session.context.value
  }
  offer.value = null
  return true
}

/** The batch key of a context: the cloud id, else the local number. */
function scheduleKey(ctx: RoastContext | null): number | null {
  if (ctx?.scheduleId !== undefined && ctx.scheduleId !== null) return ctx.scheduleId
  const local = Number.parseInt(ctx?.scheduleLocalUuid ?? '', 10)
  return Number.isNaN(local) ? null : local
}

/**
 * Gives the offered roast up: its batch goes back to the queue and its lot is free again, as
 * "Reset to queue" and a cancelled roast leave them, and the journal is removed. Nothing is
 * queued for the tenant.
 */
export async function discardInterruptedRoast(): Promise<void> {
  const found = offer.value
  // The dialog waits while another roast runs, and so does this.
  if (found === null || useRoastSession().status.value !== 'idle') return
  const ctx = found.resumed.context
  const key = scheduleKey(ctx)
  if (key !== null) {
    useSchedule().updateRowLocally(key, { status: 'planned' })
    if (key < 0) {
      try {
        await invoke('schedules_mark_planned_local', { scheduleLocalNum: key })
        await reloadLocalSchedules()
      } catch (error) {
        console.warn(`${TAG} schedules_mark_planned_local failed`, error)
      }
    }
  }
  try {
    const inventory = useInventory()
    let lot = inventory.lotLocalUuidByCloudId(ctx?.dryInventoryId ?? null)
    if (lot === null && ctx?.dryInventoryId != null) {
      await inventory.refreshLocal()
      lot = inventory.lotLocalUuidByCloudId(ctx.dryInventoryId)
    }
    if (lot !== null) await inventory.setLotStatusLocal(lot, null)
  } catch (error) {
    console.warn(`${TAG} lot status update failed`, error)
  }
  await discardJournal()
  offer.value = null
}
