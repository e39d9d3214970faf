// The page's one way to the hardware side: the saved device profiles, the hardware commands and
// the latest state the acquisition sessions report. Module state, shared by every caller.
import { computed, readonly, shallowRef } from 'vue'
import { invoke, isInsideShell, listen } from '../bridge'
import type {
  DiagnosticsSnapshot,
  DiscoveryCandidate,
  EventName,
  HardwareErrorEvent,
  HardwareProfile,
  HardwareStatus,
  HardwareTestResult,
  RegisterScanRow,
  RoastTick,
  TelemetrySample,
} from '../bridge'
import { appendLiveSample, setLiveConnection } from '../live/liveSamples'
import type { LiveConnectionState } from '../live/liveSamples'
import { useSettings } from '../settings/useSettings'
import {
  loadProfileSecrets,
  mergeSecret,
  profileSecret,
  storedProfileList,
  writeProfiles,
} from './profileSecrets'
import { registerStoreReset } from '../base/storeResets'

export const ACTIVE_PROFILE_KEY = 'hardware.activeProfileId'

// Whether a reading has come; the readings themselves live in the live sample store.
const ticked = shallowRef(false)
const channels = shallowRef<TelemetrySample[]>([])
const status = shallowRef<HardwareStatus>({ state: 'idle', connector: '', message: null })
const diagnostics = shallowRef<DiagnosticsSnapshot | null>(null)
const lastError = shallowRef<HardwareErrorEvent | null>(null)
// The name of the profile this page last started as the primary session: what a user calls it.
const startedProfileName = shallowRef<string | null>(null)
let subscribed = false

registerStoreReset(() => {
  ticked.value = false
  channels.value = []
  status.value = { state: 'idle', connector: '', message: null }
  diagnostics.value = null
  lastError.value = null
  startedProfileName.value = null
  subscribed = false
})

function orNaN(value: number | null | undefined): number {
  return typeof value === 'number' ? value : Number.NaN
}

export function liveState(state: string): LiveConnectionState {
  switch (state) {
    case 'connected':
      return 'connected'
    case 'connecting':
    case 'reconnecting':
      return 'connecting'
    case 'error':
      return 'error'
    default:
      return 'disconnected'
  }
}

function onTick(payload: RoastTick): void {
  ticked.value = true
  appendLiveSample({
    timestampMs: payload.timestampMs,
    elapsedSeconds: payload.elapsedSeconds,
    btC: orNaN(payload.btC),
    etC: orNaN(payload.etC),
    rorCPerMin: payload.rorCPerMin,
    gasPct: payload.gasPct,
    fanPct: payload.fanPct,
    drumRpm: payload.drumRpm,
    inletC: payload.inletC,
    stackC: payload.stackC,
    damperPct: null,
    state: 3,
  })
}

function onStatus(payload: HardwareStatus): void {
  status.value = payload
  // A session that connected has got past whatever failed before it.
  if (payload.state === 'connected') lastError.value = null
  setLiveConnection(liveState(payload.state), payload.connector, payload.message)
}

function subscribe(): void {
  if (subscribed || !isInsideShell()) return
  subscribed = true
  // One after the other, each failure on its own.
  const subscriptions: [EventName, () => Promise<unknown>][] = [
    ['roast:tick', () => listen('roast:tick', onTick)],
    ['hardware:samples', () => listen('hardware:samples', (payload) => (channels.value = payload))],
    ['hardware:status', () => listen('hardware:status', onStatus)],
    [
      'hardware:diagnostics',
      () => listen('hardware:diagnostics', (payload) => (diagnostics.value = payload)),
    ],
    ['hardware:error', () => listen('hardware:error', (payload) => (lastError.value = payload))],
  ]
  void (async () => {
    for (const [event, subscribeTo] of subscriptions) {
      try {
        await subscribeTo()
      } catch (error) {
        console.warn(`[useHardware] failed to subscribe to ${event}`, error)
      }
    }
  })()
}

function lowerText(value: unknown): unknown {
  return typeof value === 'string' ? value.toLowerCase() : value
}

/** The saved profiles with their secrets; anything unreadable is an empty list. */
export function loadProfiles(): HardwareProfile[] {
  const list = storedProfileList()
  if (
    list === null ||
    !list.every((entry) => entry !== null && typeof entry === 'object' && !Array.isArray(entry))
  )
    return []
  const profiles = list as HardwareProfile[]
  for (const profile of profiles) {
    const maps = (profile as Partial<HardwareProfile>).channels as unknown
    if (Array.isArray(maps)) {
      for (const channel of maps as (Record<string, unknown> | null)[]) {
        if (channel === null || typeof channel !== 'object') continue
        channel.metric = lowerText(channel.metric)
        channel.probeType = lowerText(channel.probeType)
      }
    }
    if (profile.id === 'default' && profile.connector !== 'simulated')
      profile.connector = 'simulated'
    const id = (profile as { id?: unknown }).id
    if (typeof id === 'string') mergeSecret(profile, profileSecret(id))
  }
  return profiles
}

export function saveProfiles(list: HardwareProfile[]): Promise<void> {
  return writeProfiles(list)
}

export function activeProfileId(): string | null {
  const id = useSettings().get(ACTIVE_PROFILE_KEY)
  return id === null || id === '' ? null : id
}

export async function setActiveProfileId(id: string): Promise<void> {
  await useSettings().set(ACTIVE_PROFILE_KEY, id)
}

const NOT_IN_APP: HardwareTestResult = {
  ok: false,
  error: 'not in app',
  errorCode: 'io',
  samples: [],
}

const commands = {
  presets: async (): Promise<HardwareProfile[]> =>
    isInsideShell() ? invoke('hardware_presets') : [],
  discover: async (): Promise<DiscoveryCandidate[]> =>
    isInsideShell() ? invoke('hardware_discover') : [],
  start: async (profile: HardwareProfile): Promise<void> => {
    if (!isInsideShell()) return
    await invoke('hardware_start', { profile })
    startedProfileName.value = profile.name
  },
  stop: async (): Promise<void> => {
    if (!isInsideShell()) return
    await invoke('hardware_stop')
    startedProfileName.value = null
  },
  test: async (profile: HardwareProfile): Promise<HardwareTestResult> =>
    isInsideShell() ? invoke('hardware_test', { profile }) : { ...NOT_IN_APP, samples: [] },
  refreshStatus: async (): Promise<void> => {
    if (!isInsideShell()) return
    try {
      diagnostics.value = (await invoke('hardware_status')).diagnostics
    } catch {
      // the last known diagnostics stay
    }
  },
  validateProfile: (json: string): Promise<HardwareProfile> =>
    invoke('hardware_profile_validate', { json }),
  exportProfile: (profile: HardwareProfile): Promise<string> =>
    invoke('hardware_profile_export', { profile }),
  registerScan: async (
    profile: HardwareProfile,
    space: string,
    start: number,
    count: number,
    seconds: number,
  ): Promise<RegisterScanRow[]> =>
    isInsideShell()
      ? invoke('hardware_register_scan', { profile, space, start, count, seconds })
      : [],
  exportDiagnostics: async (): Promise<string> =>
    isInsideShell() ? invoke('hardware_export_diagnostics') : '',
}

const store = {
  channels: readonly(channels),
  status: readonly(status),
  diagnostics: readonly(diagnostics),
  lastError: readonly(lastError),
  startedProfileName: readonly(startedProfileName),
  isStreaming: computed(() => status.value.state === 'connected' && ticked.value),
  /** Samples arrive, yet none is the bean temperature: the live readouts have nothing to show. */
  beanTempUnmapped: computed(
    () =>
      status.value.state === 'connected' &&
      channels.value.length > 0 &&
      !channels.value.some((c) => c.metric === 'bt'),
  ),
  loadProfiles,
  saveProfiles,
  activeProfileId,
  setActiveProfileId,
  ...commands,
}

export type HardwareStore = typeof store

export function useHardware(): HardwareStore {
  subscribe()
  void loadProfileSecrets()
  return store
}

/**
 * At start-up: the stored active profile, once its secrets are known, starts as the primary
 * session. Failures are logged and skipped.
 */
export async function autoStartHardware(): Promise<void> {
  try {
    await loadProfileSecrets()
    const id = activeProfileId()
    if (id === null) return
    const profile = loadProfiles().find((p) => p.id === id)
    if (profile) await useHardware().start(profile)
  } catch (error) {
    console.warn('[app] hardware auto-connect skipped', error)
  }
}
