// The profile a hardware pane edits: choosing, saving, importing and exporting it, and testing and
// starting it. A fresh set per mount.
import { computed, reactive, ref, shallowRef, toRaw } from 'vue'
import type { ConnectorType, HardwareProfile, TelemetrySample } from '../bridge'
import { useBusy } from '../shared/useBusy'
import { hasOwnMaps, mapsAfterConnectionChange, presetFor } from './presetMaps'
import { loadProfileSecrets } from './profileSecrets'
import { triedAddress } from './reachFailure'
import type { TriedAddress } from './reachFailure'
import type { useHardware } from './useHardware'

export interface TestOutcome {
  ok: boolean
  error: string | null
  errorCode: string | null
  /** the address this test opened, for a failure to name */
  tried?: TriedAddress
}

/** Any failure as one line of text. */
export function describeError(error: unknown): string {
  if (error === null || error === undefined) return 'unknown error'
  if (typeof error === 'string') return error
  if (error instanceof Error) return error.message
  return asJsonOrText(error)
}

function asJsonOrText(value: unknown): string {
  try {
    // undefined for a function, whatever the declared type says
    const text = JSON.stringify(value) as unknown
    return typeof text === 'string' ? text : String(value)
  } catch {
    return String(value)
  }
}

/** A plain deep copy: the edited profile is reactive, and a proxy can be neither cloned nor sent. */
export function plainCopy(profile: HardwareProfile): HardwareProfile {
  return structuredClone(toRaw(profile))
}

/** A deep copy with the channel texts in the case the native side reads. */
export function editableCopy(profile: HardwareProfile): HardwareProfile {
  const copy = plainCopy(profile)
  for (const channel of Array.isArray(copy.channels) ? copy.channels : []) {
    const c = channel as unknown as Record<string, unknown>
    if (typeof c.metric === 'string') c.metric = c.metric.toLowerCase()
    if (typeof c.probeType === 'string') c.probeType = c.probeType.toLowerCase()
  }
  return copy
}

function userId(): string {
  return `user:${String(Date.now())}`
}

export type Hardware = ReturnType<typeof useHardware>

// Typing a calibration changes the mapping at every key; the session restarts once typing rests.
const APPLY_AFTER_MS = 600

export function useProfileEditing(
  hw: Hardware,
  messages: { startFailed: (reason: string) => string; testFailed: (reason: string) => string },
) {
  const storedProfiles = shallowRef<HardwareProfile[]>([])
  const presetProfiles = shallowRef<HardwareProfile[]>([])
  const selectedId = ref('')
  const edited = ref<HardwareProfile | null>(null)
  const testResult = ref<TestOutcome | null>(null)
  const testSamples = shallowRef<TelemetrySample[]>([])
  const testing = ref(false)
  const saving = ref(false)
  const exportingDiagnostics = ref(false)
  const diagnosticsPath = ref<string | null>(null)
  const importError = ref<string | null>(null)
  const makerFilter = ref('')
  // The profile keeps a field's last good value while its text is refused; connecting then would
  // try a device other than the one the screen shows, so Connect waits. Keyed by field, valued by
  // the field's name.
  const refused = reactive(new Map<symbol, string>())
  const refusedFields = computed(() => [...new Set(refused.values())])
  // Each button of the pane runs once at a time; Stop has its own guard, as it must end a
  // connection attempt that hangs. The flows inside them call each other unguarded.
  const connectGuard = useBusy().guard
  const stopGuard = useBusy().guard
  const saveGuard = useBusy().guard

  const profileChoices = computed(() => {
    const stored = new Set(storedProfiles.value.map((p) => p.id))
    return [...storedProfiles.value, ...presetProfiles.value.filter((p) => !stored.has(p.id))]
  })

  async function loadPane(): Promise<void> {
    try {
      presetProfiles.value = await hw.presets()
    } catch (error) {
      console.error('[hardware] loading the presets failed', error)
      return
    }
    await loadProfileSecrets()
    storedProfiles.value = hw.loadProfiles()
    selectedId.value =
      hw.activeProfileId() ??
      storedProfiles.value.at(0)?.id ??
      presetProfiles.value.at(0)?.id ??
      'default'
    selectProfile(selectedId.value)
  }

  function selectProfile(id: string): void {
    flushMapping()
    selectedId.value = id
    const found = profileChoices.value.find((p) => p.id === id)
    if (found) edited.value = editableCopy(found)
    testResult.value = null
    testSamples.value = []
  }

  async function saveEdited(): Promise<void> {
    const profile = edited.value
    if (!profile) return
    saving.value = true
    try {
      const list = hw.loadProfiles()
      const at = list.findIndex((p) => p.id === profile.id)
      if (profile.id.startsWith('preset:') || profile.id === 'default') {
        profile.id = userId()
        profile.name = `${profile.name} (mine)`
      }
      const copy = plainCopy(profile)
      if (at >= 0) list[at] = copy
      else list.push(copy)
      await hw.saveProfiles(list)
      storedProfiles.value = list
      selectedId.value = profile.id
    } finally {
      saving.value = false
    }
  }

  async function duplicateEdited(): Promise<void> {
    if (!edited.value) return
    const copy = plainCopy(edited.value)
    copy.id = userId()
    copy.name = `${copy.name} copy`
    edited.value = copy
    await saveEdited()
  }

  async function startEdited(): Promise<void> {
    const profile = edited.value
    if (!profile) return
    saving.value = true
    try {
      await saveEdited()
      saving.value = true
      await hw.setActiveProfileId(profile.id)
      await hw.start(plainCopy(profile))
    } finally {
      saving.value = false
    }
  }

  /** A field of the profile says whether its text is refused; a name, or null once it reads. */
  function fieldRefused(field: symbol, name: string | null): void {
    if (name === null) refused.delete(field)
    else refused.set(field, name)
  }

  async function connectEdited(): Promise<void> {
    const profile = edited.value
    if (!profile || refused.size > 0) return
    testing.value = true
    testResult.value = null
    try {
      const tried = triedAddress(profile)
      const result = await hw.test(plainCopy(profile))
      testResult.value = { ok: result.ok, error: result.error, errorCode: result.errorCode }
      if (tried) testResult.value.tried = tried
      testSamples.value = result.samples
      const known = new Set(profile.channels.map((c) => c.channelId))
      for (const sample of result.samples) {
        if (known.has(sample.channelId)) continue
        known.add(sample.channelId)
        profile.channels.push({
          channelId: sample.channelId,
          channelName: sample.channelName,
          metric: null,
          calibrationOffset: 0,
          calibrationSlope: 1,
          probeType: 'k',
        })
      }
      if (result.ok) {
        try {
          await startEdited()
        } catch (error) {
          testResult.value = {
            ok: false,
            error: messages.startFailed(describeError(error)),
            errorCode: 'io',
          }
        }
      }
    } catch (error) {
      console.error('[hardware] connect/test failed', error)
      testResult.value = {
        ok: false,
        error: messages.testFailed(describeError(error)),
        errorCode: 'io',
      }
    } finally {
      testing.value = false
    }
  }

  /** Another connection type; maps that are not the user's own follow it (presetMaps). */
  function setConnector(connector: ConnectorType): void {
    const profile = edited.value
    if (!profile) return
    profile.connector = connector
    profile.channels = mapsAfterConnectionChange(presetProfiles.value, profile)
  }

  /** The serial port; a profile that maps nothing yet takes its preset's maps with it. */
  function choosePort(port: string): void {
    const profile = edited.value
    if (!profile) return
    profile.serial.port = port
    if (!hasOwnMaps(presetProfiles.value, profile) && profile.channels.length === 0)
      profile.channels = structuredClone(presetFor(presetProfiles.value, profile)?.channels ?? [])
  }

  // The session runs the profile that was started last; the pane may be editing another one.
  function editsRunningProfile(): boolean {
    const state = hw.status.value.state
    const live = state === 'connected' || state === 'reconnecting'
    return live && edited.value !== null && edited.value.id === hw.activeProfileId()
  }

  let applyTimer: ReturnType<typeof setTimeout> | undefined
  let applying: Promise<void> | null = null
  let applyAgain = false

  async function applyMapping(): Promise<void> {
    if (applying) {
      applyAgain = true
      return
    }
    if (!editsRunningProfile()) return
    applying = startEdited()
    try {
      await applying
    } catch (error) {
      console.error('[hardware] applying the channel mapping failed', error)
    } finally {
      applying = null
    }
    if (applyAgain) {
      applyAgain = false
      await applyMapping()
    }
  }

  /**
   * A role, calibration or probe was changed. While the profile is the one streaming, the change
   * is saved and the session restarted with it, so the live readouts follow; otherwise it waits
   * for the next save like any other edit.
   */
  function mappingChanged(): void {
    clearTimeout(applyTimer)
    applyTimer = undefined
    if (!editsRunningProfile()) return
    applyTimer = setTimeout(() => {
      applyTimer = undefined
      void applyMapping()
    }, APPLY_AFTER_MS)
  }

  /** Applies a waiting change now: the pane is going away or another profile is being chosen. */
  function flushMapping(): void {
    if (applyTimer === undefined) return
    clearTimeout(applyTimer)
    applyTimer = undefined
    void applyMapping()
  }

  async function stopAll(): Promise<void> {
    saving.value = true
    try {
      await hw.stop()
    } finally {
      saving.value = false
    }
  }

  /** The exported file's name and text; the API token is never in it. */
  async function exportEdited(): Promise<{ name: string; text: string } | null> {
    if (!edited.value) return null
    const copy = plainCopy(edited.value)
    copy.network.authToken = ''
    return { name: `${edited.value.id}.kalvetra-hw.json`, text: await hw.exportProfile(copy) }
  }

  async function importProfileFile(file: { text: () => Promise<string> }): Promise<void> {
    importError.value = null
    try {
      edited.value = await hw.validateProfile(await file.text())
      await saveEdited()
    } catch (error) {
      importError.value = describeError(error)
    }
  }

  async function exportDiagnosticsFile(): Promise<void> {
    exportingDiagnostics.value = true
    try {
      const path = await hw.exportDiagnostics()
      diagnosticsPath.value = path === '' ? null : path
    } catch (error) {
      diagnosticsPath.value = null
      console.error('[hardware] diagnostics export failed', error)
    } finally {
      exportingDiagnostics.value = false
    }
  }

  return {
    storedProfiles,
    presetProfiles,
    selectedId,
    edited,
    testResult,
    testSamples,
    testing,
    saving,
    exportingDiagnostics,
    diagnosticsPath,
    importError,
    makerFilter,
    refusedFields,
    fieldRefused,
    profileChoices,
    loadPane,
    selectProfile,
    saveEdited,
    duplicateEdited: saveGuard(duplicateEdited),
    connectEdited: connectGuard(connectEdited),
    startEdited,
    stopAll: stopGuard(stopAll),
    exportEdited,
    importProfileFile: saveGuard(importProfileFile),
    exportDiagnosticsFile,
    setConnector,
    choosePort,
    mappingChanged,
    flushMapping,
  }
}
