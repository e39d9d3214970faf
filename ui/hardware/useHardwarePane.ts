// The state and operations of one mounted hardware pane: the profile being edited, connecting it,
// import and export, detection and the register scan. A fresh set per mount.
import { computed, ref, shallowRef, toRaw } from 'vue'
import type {
  ChannelMap,
  DiscoveryCandidate,
  HardwareProfile,
  Metric,
  RegisterScanRow,
  RegisterSpace,
  TelemetrySample,
} from '../bridge'
import { detectedDevices, detectedNames } from './detection'
import { loadProfileSecrets } from './profileSecrets'
import { useHardware } from './useHardware'

export interface TestOutcome {
  ok: boolean
  error: string | null
  errorCode: string | null
}

export type ScanRow = RegisterScanRow & { role: Metric | null }

export const DISCOVERED_SOURCE = 'Discovered live via guided safe register scan.'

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

export function useHardwarePane(messages: {
  startFailed: (reason: string) => string
  testFailed: (reason: string) => string
  discoveryFailed: (reason: string) => string
}) {
  const hw = useHardware()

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
  const candidates = shallowRef<DiscoveryCandidate[]>([])
  const detecting = ref(false)
  const detectionRan = ref(false)
  const scanForm = ref<{ space: RegisterSpace; start: number; count: number; seconds: number }>({
    space: 'holding',
    start: 0,
    count: 32,
    seconds: 8,
  })
  const scanning = ref(false)
  const scanError = ref<string | null>(null)
  const scanRows = ref<ScanRow[]>([])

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
      hw.activeProfileId() ?? storedProfiles.value.at(0)?.id ?? presetProfiles.value.at(0)?.id ?? 'default'
    selectProfile(selectedId.value)
  }

  function selectProfile(id: string): void {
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

  async function connectEdited(): Promise<void> {
    const profile = edited.value
    if (!profile) return
    testing.value = true
    testResult.value = null
    try {
      const result = await hw.test(plainCopy(profile))
      testResult.value = { ok: result.ok, error: result.error, errorCode: result.errorCode }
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
          testResult.value = { ok: false, error: messages.startFailed(describeError(error)), errorCode: 'io' }
        }
      }
    } catch (error) {
      console.error('[hardware] connect/test failed', error)
      testResult.value = { ok: false, error: messages.testFailed(describeError(error)), errorCode: 'io' }
    } finally {
      testing.value = false
    }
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

  async function detect(): Promise<void> {
    candidates.value = await hw.discover()
    detectionRan.value = true
  }

  async function detectDevices(): Promise<void> {
    detecting.value = true
    try {
      await detect()
    } catch (error) {
      console.error('[hardware] detection failed', error)
    } finally {
      detecting.value = false
    }
  }

  async function autoDetectAndConnect(): Promise<void> {
    detecting.value = true
    try {
      await detect()
      const found = detectedDevices(candidates.value)
      const device = found.find((c) => c.channel === 'phidget') ?? found.find((c) => c.channel === 'usb_serial')
      if (!device) return
      const connector = device.channel === 'phidget' ? 'phidget' : 'usb_serial'
      const template =
        presetProfiles.value.find((p) => p.connector === connector) ??
        presetProfiles.value.find((p) => p.connector === 'simulated')
      if (!template) return
      const copy = plainCopy(template)
      copy.id = `auto:${String(Date.now())}`
      copy.name = device.displayName || (connector === 'phidget' ? 'Phidget' : 'USB device')
      copy.connector = connector
      if (connector === 'usb_serial' && device.raw.serialPort) copy.serial.port = device.raw.serialPort
      edited.value = editableCopy(copy)
      await saveEdited()
      await startEdited()
    } catch (error) {
      console.error('[hardware] auto-detect failed', error)
    } finally {
      detecting.value = false
    }
  }

  // The type the rows were scanned with, which the form may have changed since.
  let scannedSpace: RegisterSpace = 'holding'

  async function runRegisterScan(): Promise<void> {
    const profile = edited.value
    if (!profile) return
    scanning.value = true
    scanError.value = null
    try {
      const { space, start, count, seconds } = scanForm.value
      const limited = Math.min(256, Math.max(1, Math.trunc(count)))
      const rows = await hw.registerScan(plainCopy(profile), space, start, limited, seconds)
      scannedSpace = space
      scanRows.value = [
        ...rows.filter((r) => r.changed),
        ...rows.filter((r) => !r.changed),
      ].map((r) => ({ ...r, role: null }))
    } catch (error) {
      scanError.value = messages.discoveryFailed(describeError(error))
    } finally {
      scanning.value = false
    }
  }

  async function applyDiscoveredMap(): Promise<void> {
    const profile = edited.value
    const mapped = scanRows.value.filter((r) => r.role !== null)
    if (!profile || mapped.length === 0) return
    profile.modbus.registers = mapped.map((r) => ({
      channelId: `hr${String(r.address)}`,
      channelName: `Register ${String(r.address)}`,
      space: scannedSpace,
      address: r.address,
      regType: 'uint16',
      scale: 1,
      offset: 0,
    }))
    profile.channels = mapped.map(
      (r): ChannelMap => ({
        channelId: `hr${String(r.address)}`,
        channelName: `Register ${String(r.address)}`,
        metric: r.role,
        calibrationOffset: 0,
        calibrationSlope: 1,
        probeType: 'vendor',
      }),
    )
    profile.registerMap.verification = 'user_imported'
    profile.registerMap.source = DISCOVERED_SOURCE
    await saveEdited()
  }

  return {
    hw,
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
    candidates,
    detecting,
    detectionRan,
    scanForm,
    scanning,
    scanError,
    scanRows,
    profileChoices,
    detectedDevices: computed(() => detectedDevices(candidates.value)),
    detectedNames: computed(() => detectedNames(candidates.value)),
    loadPane,
    selectProfile,
    saveEdited,
    duplicateEdited,
    connectEdited,
    startEdited,
    stopAll,
    exportEdited,
    importProfileFile,
    exportDiagnosticsFile,
    detectDevices,
    autoDetectAndConnect,
    runRegisterScan,
    applyDiscoveredMap,
  }
}
