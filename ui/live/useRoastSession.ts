// The roast in progress: its CHARGE, events, logged control settings and batch, and after DROP
// the roast record, stored locally and queued for the cloud. One session for the whole page.
import { computed, reactive, readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import type { LocalScheduleRow } from '../bridge'
import { randomUuid, useDevice } from '../cloud'
import { useInventory } from '../inventory'
import { useSettings } from '../settings/useSettings'
import { roastLossPct } from '../shared/roastOutcome'
import { useAppMode } from '../shared/useAppMode'
import { registerStoreReset } from '../base/storeResets'
import { useEventDetection } from './eventDetection'
import {
  clearLiveSamples,
  liveReadInterval,
  liveSampleArrivedAt,
  liveSamples,
  protectLiveSamplesFrom,
  restoreLiveSamples,
  trimLiveSamplesBefore,
} from './liveSamples'
import type { LiveSample } from './liveSamples'
import type { TargetRef } from '../charts/targetCurve'
import type { ChargeAutoStart } from './useChargeAutoStart'

export const OPTIONAL_EVENTS = [
  'firstCrackEnd',
  'secondCrackStart',
  'secondCrackEnd',
  'coolingEnd',
] as const
export type OptionalEvent = (typeof OPTIONAL_EVENTS)[number]
export type RoastEventType = 'charge' | 'dryEnd' | 'firstCrackStart' | 'drop' | OptionalEvent

export interface RoastEvent {
  type: RoastEventType
  /** Session time when recorded; 0 for CHARGE. */
  timeSeconds: number
  timestampMs: number
}

export interface ControlSetpoint {
  t: number
  gas: number
  fan: number
  drum: number
}

export interface RoastContext {
  scheduleId?: number | null
  /** The local batch's number as text, e.g. "-1001". */
  scheduleLocalUuid?: string | null
  beanName?: string | null
  beanId?: number | null
  dryInventoryId?: number | null
  profileName?: string | null
  profileId?: number | null
  machineName?: string | null
  operatorName?: string | null
  targetGreenKg?: number | null
  batchNumber?: string | null
}

export interface FinishExtras {
  /** Weighed in at the drop; a batch's own green weight comes first. */
  greenWeightKg?: number | null
  roastedWeightKg?: number | null
  agtronWhole?: number | null
  agtronGround?: number | null
  notes?: string | null
  target?: TargetRef | null
}

export type { TargetRef }

/** A dropped roast taken back from its journal after the program ended under it. */
export interface ResumedRoast {
  uuid: string
  context: RoastContext | null
  /** CHARGE first and DROP among them. */
  events: RoastEvent[]
  setpoints: ControlSetpoint[]
  chargeDriverElapsed: number | null
  startedAt: number
  samples: LiveSample[]
}

export type SessionStatus = 'idle' | 'roasting' | 'completed'
export type RoastPhase = 'preheat' | 'drying' | 'maillard' | 'development' | 'cooling' | 'done'

const MAIN = ['charge', 'dryEnd', 'firstCrackStart', 'drop'] as const
const PRE_ROLL_SECONDS = 60
const TAG = '[useRoastSession]'

const uuid = ref<string | null>(null)
const status = ref<SessionStatus>('idle')
const events = shallowRef<RoastEvent[]>([])
const setpoints = shallowRef<ControlSetpoint[]>([])
const manualControls = reactive({ gas: 0, fan: 0, drum: 0 })
const chargeDriverElapsed = ref<number | null>(null)
const startedAt = ref<number | null>(null)
const endedAt = ref<number | null>(null)
const clock = ref(Date.now())
const context = shallowRef<RoastContext | null>(null)

let timer: ReturnType<typeof setInterval> | null = null
let bound = false
// The local batch's uuid, looked up when the context names a local number.
let batch: { num: number; localUuid: string | null } | null = null
let batchLookup = 0
// A resumed roast's own samples: readings that arrive after it belong to no roast.
let resumedSamples: LiveSample[] | null = null

function stopClock(): void {
  if (timer !== null) clearInterval(timer)
  timer = null
}

function clearSession(): void {
  stopClock()
  uuid.value = null
  status.value = 'idle'
  events.value = []
  setpoints.value = []
  chargeDriverElapsed.value = null
  startedAt.value = null
  endedAt.value = null
  resumedSamples = null
}

registerStoreReset(() => {
  clearSession()
  Object.assign(manualControls, { gas: 0, fan: 0, drum: 0 })
  context.value = null
  batch = null
  batchLookup++
  bound = false
})

function latestSample(): LiveSample | null {
  return liveSamples.value.at(-1) ?? null
}

// Wall-clock seconds the feed is behind, beyond one read interval: a roast goes on while its
// probe is silent, so its time does too.
function overdueSeconds(): number {
  const arrived = liveSampleArrivedAt()
  if (endedAt.value !== null || arrived === null) return 0
  return Math.max(0, (clock.value - arrived) / 1000 - liveReadInterval())
}

const currentSessionTime = computed<number | null>(() => {
  if (startedAt.value === null) return null
  const latest = liveSamples.value.at(-1)
  if (latest && chargeDriverElapsed.value !== null) {
    return Math.max(0, latest.elapsedSeconds - chargeDriverElapsed.value + overdueSeconds())
  }
  return Math.max(0, ((endedAt.value ?? clock.value) - startedAt.value) / 1000)
})

function eventOf(type: string): RoastEvent | undefined {
  return events.value.find((e) => e.type === type)
}

function isDone(type: string): boolean {
  return eventOf(type) !== undefined
}

const two = (n: number) => String(n).padStart(2, '0')

const elapsedDisplay = computed(() => {
  const s = status.value === 'idle' ? null : currentSessionTime.value
  if (s === null) return '00:00'
  return `${two(Math.floor(s / 60))}:${two(Math.floor(s % 60))}`
})

const pendingEvent = computed(() => {
  if (status.value !== 'roasting') return null
  return MAIN.find((type) => !isDone(type)) ?? null
})

const phase = computed<RoastPhase>(() => {
  if (status.value === 'completed') return 'done'
  if (!isDone('charge')) return 'preheat'
  if (!isDone('dryEnd')) return 'drying'
  if (!isDone('firstCrackStart')) return 'maillard'
  if (!isDone('drop')) return 'development'
  return 'cooling'
})

const phaseDurations = computed(() => {
  const c = eventOf('charge')?.timeSeconds ?? 0
  const d = eventOf('dryEnd')?.timeSeconds
  const f = eventOf('firstCrackStart')?.timeSeconds
  const p = eventOf('drop')?.timeSeconds
  const s = currentSessionTime.value ?? 0
  return {
    drying: d !== undefined ? d - c : Math.max(0, s - c),
    maillard: d === undefined ? 0 : f !== undefined ? f - d : Math.max(0, s - d),
    development: f === undefined ? 0 : p !== undefined ? p - f : Math.max(0, s - f),
  }
})

/** The negative local number the context names, or null. */
function localNum(ctx: RoastContext | null): number | null {
  const text = ctx?.scheduleLocalUuid
  if (text === null || text === undefined || !/^\s*-\d+\s*$/.test(text)) return null
  return Number.parseInt(text, 10)
}

async function findBatchUuid(num: number): Promise<string | null> {
  const rows = (await invoke('schedules_list_unsynced')) as LocalScheduleRow[]
  return rows.find((row) => row.local_num === num)?.local_uuid ?? null
}

function lookUpBatch(): void {
  const num = localNum(context.value)
  const request = ++batchLookup
  batch = null
  if (num === null || !isInsideShell()) return
  findBatchUuid(num)
    .then((localUuid) => {
      if (request === batchLookup) batch = { num, localUuid }
    })
    .catch((error: unknown) => {
      console.warn(`${TAG} local batch lookup failed`, error)
    })
}

async function instanceUuid(): Promise<string | null> {
  try {
    return (await useDevice().ensureInstanceUuid()) || null
  } catch {
    return null
  }
}

async function queueScheduleStart(sessionUuid: string, ctx: RoastContext | null): Promise<void> {
  if (!ctx || (ctx.scheduleId == null && ctx.scheduleLocalUuid == null) || !isInsideShell()) return
  const instance = await instanceUuid()
  if (!instance) return
  try {
    let scheduleId = ctx.scheduleId ?? null
    let localUuid: string | null = null
    if (scheduleId === null) {
      const num = localNum(ctx)
      localUuid =
        num === null
          ? null
          : batch?.num === num && batch.localUuid
            ? batch.localUuid
            : await findBatchUuid(num)
      if (localUuid === null) {
        console.warn(`${TAG} no local batch ${ctx.scheduleLocalUuid}; schedule.start not queued`)
        return
      }
      const cloudId = await invoke('schedules_find_cloud_id_by_local_uuid', { localUuid })
      if (cloudId !== null) {
        scheduleId = cloudId
        localUuid = null
      }
    }
    const payload = {
      schedule_id: scheduleId,
      brovika_local_schedule_uuid: localUuid,
      instance_uuid: instance,
      live_session_uuid: sessionUuid,
      brovika_event_uuid: sessionUuid,
    }
    await invoke('inventory_outbox_enqueue_generic', {
      eventType: 'schedule.start',
      payloadJson: JSON.stringify(payload),
      localUuid: sessionUuid,
    })
    void useInventory().drainOutbox()
  } catch (error) {
    console.error(`${TAG} failed to enqueue schedule.start`, error)
  }
}

async function setLotStatus(ctx: RoastContext | null, lotStatus: string | null): Promise<void> {
  try {
    const inventory = useInventory()
    const lot = inventory.lotLocalUuidByCloudId(ctx?.dryInventoryId ?? null)
    if (lot === null) return
    await inventory.setLotStatusLocal(lot, lotStatus)
  } catch (error) {
    console.warn(`${TAG} lot status update failed`, error)
  }
}

function startClock(): void {
  clock.value = Date.now()
  timer ??= setInterval(() => {
    clock.value = Date.now()
  }, 1000)
}

function charge(): void {
  if (status.value !== 'idle') {
    console.warn(`${TAG} charge already recorded; ignoring`)
    return
  }
  const latest = latestSample()
  const now = Date.now()
  const id = randomUuid()
  uuid.value = id
  status.value = 'roasting'
  startedAt.value = now
  endedAt.value = null
  chargeDriverElapsed.value = latest?.elapsedSeconds ?? null
  events.value = [{ type: 'charge', timeSeconds: 0, timestampMs: latest?.timestampMs ?? now }]
  setpoints.value = []
  startClock()
  void queueScheduleStart(id, context.value)
  void setLotStatus(context.value, 'roasting')
  // Without a sample at CHARGE every later sample belongs to the roast.
  const from = latest ? latest.elapsedSeconds - PRE_ROLL_SECONDS : Number.NEGATIVE_INFINITY
  if (latest) trimLiveSamplesBefore(from)
  protectLiveSamplesFrom(from)
}

function recordEvent(type: RoastEventType): void {
  if (type === 'charge') {
    charge()
    return
  }
  // Cooling ends after DROP; it is recorded in the dropped roast.
  const open =
    status.value === 'roasting' || (status.value === 'completed' && type === 'coolingEnd')
  if (!open) {
    console.warn(`${TAG} ignoring ${type}: roast hasn't been charged yet`)
    return
  }
  if (isDone(type)) {
    console.warn(`${TAG} ${type} already recorded; ignoring`)
    return
  }
  const now = Date.now()
  events.value = [
    ...events.value,
    {
      type,
      timeSeconds: currentSessionTime.value ?? 0,
      timestampMs: latestSample()?.timestampMs ?? now,
    },
  ]
  if (type === 'drop') {
    status.value = 'completed'
    endedAt.value = now
    stopClock()
  }
}

function recordSetpoint(values: { gas: number; fan: number; drum: number }): void {
  if (status.value !== 'roasting') return
  const t = Math.max(0, Math.round(currentSessionTime.value ?? 0))
  const list = setpoints.value
  const last = list.at(-1)
  if (last && last.gas === values.gas && last.fan === values.fan && last.drum === values.drum) {
    return
  }
  const next = { t, gas: values.gas, fan: values.fan, drum: values.drum }
  setpoints.value = last?.t === t ? [...list.slice(0, -1), next] : [...list, next]
}

function end(keepContext: boolean): void {
  void setLotStatus(context.value, null)
  clearSession()
  if (!keepContext) {
    context.value = null
    batch = null
    batchLookup++
  }
  protectLiveSamplesFrom(null)
  clearLiveSamples()
}

/** Takes a dropped roast back as it was recorded, for its DROP dialog; only while idle. */
function resume(saved: ResumedRoast): boolean {
  const drop = saved.events.find((e) => e.type === 'drop')
  if (status.value !== 'idle' || drop === undefined) return false
  stopClock()
  uuid.value = saved.uuid
  startFor(saved.context)
  events.value = [...saved.events]
  setpoints.value = [...saved.setpoints]
  chargeDriverElapsed.value = saved.chargeDriverElapsed
  startedAt.value = saved.startedAt
  endedAt.value = saved.startedAt + drop.timeSeconds * 1000
  resumedSamples = [...saved.samples]
  restoreLiveSamples(saved.samples)
  status.value = 'completed'
  return true
}

function startFor(next: RoastContext | null): void {
  context.value = next === null ? null : { ...next }
  lookUpBatch()
}

function updateContext(patch: Partial<RoastContext>): void {
  if (context.value === null) return
  const renamed =
    'scheduleLocalUuid' in patch && patch.scheduleLocalUuid !== context.value.scheduleLocalUuid
  context.value = { ...context.value, ...patch }
  if (renamed) lookUpBatch()
}

function isoOrNull(ms: number | undefined): string | null {
  return ms === undefined ? null : new Date(ms).toISOString()
}

function setpointAt(list: readonly ControlSetpoint[], t: number): ControlSetpoint | null {
  let found: ControlSetpoint | null = null
  for (const s of list) {
    if (s.t > t) break
    found = s
  }
  return found
}

/** The stored roast: the session's record with its members in this order. */
export function buildRoastRecord(
  sessionUuid: string,
  instance: string | null,
  ctx: RoastContext | null,
  recorded: readonly RoastEvent[],
  logged: readonly ControlSetpoint[],
  samples: readonly LiveSample[],
  chargeElapsed: number | null,
  extras: FinishExtras,
) {
  const at = (type: string) => recorded.find((e) => e.type === type)
  const total = at('drop')?.timeSeconds ?? 0
  const fcStart = at('firstCrackStart')?.timeSeconds ?? null
  const green = ctx?.targetGreenKg ?? extras.greenWeightKg ?? null
  const roasted = extras.roastedWeightKg ?? null
  const localNumber = Number.parseInt(ctx?.scheduleLocalUuid ?? '', 10)
  const target = extras.target ?? null
  const offset = chargeElapsed ?? 0
  const rows = []
  for (const s of samples) {
    const t = s.elapsedSeconds - offset
    if (t < -PRE_ROLL_SECONDS) continue
    const set = setpointAt(logged, t)
    rows.push({
      t,
      bt: s.btC,
      et: s.etC,
      ror: s.rorCPerMin,
      gas: s.gasPct ?? set?.gas ?? 0,
      fan: s.fanPct ?? set?.fan ?? 0,
      drum: s.drumRpm ?? set?.drum ?? 0,
      ...(Number.isFinite(s.inletC) ? { inlet: s.inletC } : {}),
      ...(Number.isFinite(s.stackC) ? { stack: s.stackC } : {}),
    })
  }
  return {
    brovika_event_uuid: sessionUuid,
    instance_uuid: instance,
    live_session_uuid: sessionUuid,
    roast_schedule_id: ctx?.scheduleId ?? null,
    schedule_local_num: Number.isNaN(localNumber) ? null : localNumber,
    dry_inventory_id: ctx?.dryInventoryId ?? null,
    bean_id: ctx?.beanId ?? null,
    roast_profile_id: ctx?.profileId ?? null,
    target,
    operator_user_id: null,
    started_at: isoOrNull(at('charge')?.timestampMs),
    dropped_at: isoOrNull(at('drop')?.timestampMs),
    total_seconds: total,
    dry_end_seconds: at('dryEnd')?.timeSeconds ?? null,
    first_crack_start_seconds: fcStart,
    first_crack_end_seconds: at('firstCrackEnd')?.timeSeconds ?? null,
    drop_seconds: total,
    development_ratio:
      fcStart !== null && total > 0 ? Math.min(1, Math.max(0, (total - fcStart) / total)) : null,
    green_weight_kg: green,
    roasted_weight_kg: roasted,
    weight_loss_pct: roastLossPct(green, roasted),
    agtron_whole: extras.agtronWhole ?? null,
    agtron_ground: extras.agtronGround ?? null,
    samples: rows,
    setpoints: logged
      .filter((s) => s.t >= -PRE_ROLL_SECONDS)
      .map((s) => ({ t: s.t, gas: s.gas, fan: s.fan, drum: s.drum })),
    events: recorded.map((e) => ({
      type: e.type,
      time_seconds: e.timeSeconds,
      timestamp_ms: e.timestampMs,
    })),
    meta: {
      bean_name: ctx?.beanName ?? null,
      profile_name: ctx?.profileName ?? null,
      machine_name: ctx?.machineName ?? null,
      operator_name: ctx?.operatorName ?? null,
      batch_number: ctx?.batchNumber ?? null,
      notes: extras.notes ?? null,
      target_name: target?.name ?? null,
    },
  }
}

export type RoastRecord = ReturnType<typeof buildRoastRecord>

/** What the native store changes beside the record: the local batch and the green lot. */
function finishingSteps(ctx: RoastContext | null, extras: FinishExtras) {
  const steps: {
    scheduleLocalNum?: number
    scheduleStatus?: 'completed' | 'roasted'
    lotLocalUuid?: string
    greenGrams?: number
  } = {}
  const localNumber = Number.parseInt(ctx?.scheduleLocalUuid ?? '', 10)
  if (localNumber < 0) {
    steps.scheduleLocalNum = localNumber
    // A weighed-out batch is done; a skipped weigh-out leaves it roasted.
    steps.scheduleStatus = extras.roastedWeightKg != null ? 'completed' : 'roasted'
  }
  const lot = useInventory().lotLocalUuidByCloudId(ctx?.dryInventoryId ?? null)
  if (lot !== null) {
    steps.lotLocalUuid = lot
    const green = ctx?.targetGreenKg ?? null
    if (green !== null && green > 0) steps.greenGrams = green * 1000
  }
  return steps
}

/**
 * Stores the dropped roast, queues it, marks the local batch and takes its green from the lot:
 * one native call, all or nothing, so a retry after a failure or a lost answer stores it once.
 * A failure rejects and leaves the session completed for that retry.
 */
async function finishAndSync(extras: FinishExtras = {}): Promise<string | null> {
  const id = uuid.value
  if (status.value !== 'completed' || id === null) {
    console.warn(`${TAG} finishAndSync called before DROP — ignoring`)
    return null
  }
  const ctx = context.value
  const record = buildRoastRecord(
    id,
    await instanceUuid(),
    ctx,
    events.value,
    setpoints.value,
    resumedSamples ?? liveSamples.value,
    chargeDriverElapsed.value,
    extras,
  )
  if (!isInsideShell()) return id
  const payloadJson = JSON.stringify(record)
  const steps = finishingSteps(ctx, extras)
  try {
    await invoke('roasts_insert', {
      localUuid: id,
      payloadJson,
      outboxPayload: payloadJson,
      ...steps,
    })
  } catch (error) {
    console.error(`${TAG} failed to persist roast locally`, error)
    throw error
  }
  const inventory = useInventory()
  void inventory.drainOutbox()
  if (steps.lotLocalUuid !== undefined)
    await inventory.refreshLocal().catch((error: unknown) => {
      console.warn(`${TAG} green lot reload failed`, error)
    })
  return id
}

const store = {
  uuid: readonly(uuid),
  status: readonly(status),
  events: computed<readonly RoastEvent[]>(() => events.value),
  context: computed<Readonly<RoastContext> | null>(() => context.value),
  pendingEvent,
  phase,
  phaseDurations,
  currentSessionTime,
  elapsedDisplay,
  chargeDriverElapsed: readonly(chargeDriverElapsed),
  setpoints: computed<readonly ControlSetpoint[]>(() => setpoints.value),
  manualControls,
  recordSetpoint,
  recordEvent,
  /** Back to idle: no roast, no context, no samples. */
  reset(): void {
    end(false)
  },
  /** Back to idle for the same batch. */
  restart(): void {
    end(true)
  },
  startFor,
  updateContext,
  finishAndSync,
  resume,
  isDone,
  eventOf,
}

export type RoastSession = typeof store

export function useRoastSession(): RoastSession {
  if (!bound) {
    bound = true
    useEventDetection().setSession({ events: () => events.value, recordEvent })
  }
  return store
}

/** The charge auto-start's callback: CHARGE for a waiting session, and the roast screen opens. */
export function bindChargeAutoStart(detector: ChargeAutoStart): void {
  detector.onDetect(() => {
    const session = useRoastSession()
    if (session.status.value === 'idle') session.recordEvent('charge')
    useAppMode().setLiveState('active')
  })
}

const optionalStore = (() => {
  const settings = useSettings()
  const isOn = (type: OptionalEvent) => settings.get(`events.${type}`) === 'true'
  const flag = (type: OptionalEvent) => computed(() => isOn(type))
  return {
    firstCrackEnd: flag('firstCrackEnd'),
    secondCrackStart: flag('secondCrackStart'),
    secondCrackEnd: flag('secondCrackEnd'),
    coolingEnd: flag('coolingEnd'),
    visibleEvents: computed<RoastEventType[]>(() => [
      'charge',
      'dryEnd',
      'firstCrackStart',
      ...(['firstCrackEnd', 'secondCrackStart', 'secondCrackEnd'] as const).filter(isOn),
      'drop',
      ...(isOn('coolingEnd') ? (['coolingEnd'] as const) : []),
    ]),
    async toggle(type: OptionalEvent): Promise<void> {
      await settings.set(`events.${type}`, String(!isOn(type)))
    },
    isOn,
    optionalKeys: OPTIONAL_EVENTS,
  }
})()

/** Which optional event buttons the cockpit shows, one setting each. */
export function useOptionalEvents(): typeof optionalStore {
  return optionalStore
}
