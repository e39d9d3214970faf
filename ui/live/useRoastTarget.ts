// The reference curve a batch is roasted against: a coffee profile's curve or an earlier roast,
// chosen per batch and drawn as the chart's ghost. One selection for the whole page.
import { computed, readonly, ref, shallowRef } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import { hasCurve } from '../charts/curvePayload'
import type { ParsedCurve } from '../charts/curvePayload'
import { useCoffeeProfiles } from '../profiles/useCoffeeProfiles'
import { useRoasts } from '../roasts/useRoasts'
import { registerStoreReset } from '../base/storeResets'
import { loadTargetCurve } from '../charts/targetCurve'
import type { TargetRef } from '../charts/targetCurve'
import type { RoastContext } from './useRoastSession'

export type TargetStatus = 'none' | 'loading' | 'ready' | 'noCurve' | 'error'

/** Where a batch's choice is stored. */
export interface ScheduleKey {
  scheduleId: number | null
  scheduleLocalNum: number | null
}

const DASH = '—'

const target = shallowRef<TargetRef | null>(null)
const curve = shallowRef<ParsedCurve | null>(null)
const status = ref<TargetStatus>('none')
const visible = ref(true)
// Only the latest selection takes effect.
let request = 0

registerStoreReset(() => {
  target.value = null
  curve.value = null
  status.value = 'none'
  visible.value = true
  request++
})

/** The key a context's batch is stored under, or null when it names no batch. */
export function scheduleKeyOf(ctx: RoastContext | null): ScheduleKey | null {
  const scheduleId = ctx?.scheduleId ?? null
  const num = Number.parseInt(ctx?.scheduleLocalUuid ?? '', 10)
  const scheduleLocalNum = Number.isNaN(num) ? null : num
  return scheduleId === null && scheduleLocalNum === null ? null : { scheduleId, scheduleLocalNum }
}

function isTargetRef(value: unknown): value is TargetRef {
  if (typeof value !== 'object' || value === null) return false
  const v = value as Record<string, unknown>
  return (v.kind === 'profile' || v.kind === 'roast') && typeof v.localUuid === 'string'
}

/** Stores a batch's choice without selecting it; a failed store is logged and ignored. */
function storeFor(key: ScheduleKey, next: TargetRef | null): void {
  if (!isInsideShell()) return
  invoke('schedule_target_set', {
    scheduleId: key.scheduleId,
    scheduleLocalNum: key.scheduleLocalNum,
    targetJson: next === null ? null : JSON.stringify(next),
  }).catch((error: unknown) => {
    console.error('[target] save failed', error)
  })
}

async function select(
  next: TargetRef | null,
  options: { schedule?: ScheduleKey | null } = {},
): Promise<void> {
  const mine = ++request
  target.value = next
  curve.value = null
  if ('schedule' in options && options.schedule) storeFor(options.schedule, next)
  if (next === null) {
    status.value = 'none'
    return
  }
  status.value = 'loading'
  try {
    const loaded = await loadTargetCurve(next, useCoffeeProfiles().profiles.value)
    if (mine !== request) return
    curve.value = loaded
    status.value = loaded ? 'ready' : 'noCurve'
  } catch (error) {
    if (mine !== request) return
    status.value = 'error'
    console.error('[target] curve load failed', error)
  }
}

async function storedChoice(key: ScheduleKey): Promise<TargetRef | null> {
  if (!isInsideShell()) return null
  let text: string | null
  try {
    text = await invoke('schedule_target_get', key)
  } catch (error) {
    console.error('[target] load failed', error)
    return null
  }
  try {
    const parsed: unknown = text === null ? null : JSON.parse(text)
    return isTargetRef(parsed) ? parsed : null
  } catch {
    return null
  }
}

/** The batch's stored choice, else its coffee profile when that has a curve, else none. */
async function restoreFor(key: ScheduleKey | null, profileName: string | null): Promise<void> {
  const profiles = useCoffeeProfiles()
  await profiles.refreshLocal().catch(() => undefined)
  const stored = key === null ? null : await storedChoice(key)
  if (stored !== null) return select(stored)
  const wanted = (profileName ?? '').trim().toLowerCase()
  const profile = wanted
    ? profiles.profiles.value.find(
        (p) => p.name.trim().toLowerCase() === wanted && hasCurve(p.curve_points),
      )
    : undefined
  if (profile) return select({ kind: 'profile', localUuid: profile.local_uuid, name: profile.name })
  return select(null)
}

async function refreshSources(): Promise<void> {
  await Promise.all([
    useCoffeeProfiles()
      .refreshLocal()
      .catch(() => undefined),
    useRoasts()
      .refresh()
      .catch(() => undefined),
  ])
}

export interface ProfileOption {
  ref: TargetRef
  hasCurve: boolean
  active: boolean
}

export interface RoastOption {
  ref: TargetRef
  coffee: string
  machine: string | null
}

const profileOptions = computed<ProfileOption[]>(() =>
  useCoffeeProfiles().profiles.value.map((p) => ({
    ref: { kind: 'profile', localUuid: p.local_uuid, name: p.name },
    hasCurve: hasCurve(p.curve_points),
    active: p.is_active,
  })),
)

const roastOptions = computed<RoastOption[]>(() =>
  useRoasts()
    .roasts.value.filter((r) => r.localUuid !== null)
    .map((r) => {
      const parts = [r.batchNumber, r.green, r.date].filter((p) => p && p !== DASH)
      return {
        ref: {
          kind: 'roast',
          localUuid: r.localUuid ?? '',
          name: parts.length > 0 ? parts.join(' · ') : 'Roast',
        },
        coffee: r.green,
        machine: r.machine ?? null,
      }
    }),
)

const store = {
  target: readonly(target),
  ghost: computed(() => (visible.value ? curve.value : null)),
  status: readonly(status),
  visible,
  profileOptions,
  roastOptions,
  select,
  storeFor,
  restoreFor,
  refreshSources,
}

export function useRoastTarget(): typeof store {
  return store
}
