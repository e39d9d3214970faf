// The safe register scan of a hardware pane: watch a window of MODBUS registers on the edited
// profile's device, then save the ones given a role as the profile's map.
import { ref } from 'vue'
import type { ChannelMap, Metric, RegisterScanRow, RegisterSpace } from '../bridge'
import type { Hardware, useProfileEditing } from './useProfileEditing'
import { describeError, plainCopy } from './useProfileEditing'

export type ScanRow = RegisterScanRow & { role: Metric | null }

export const DISCOVERED_SOURCE = 'Discovered live via guided safe register scan.'

export function useRegisterScan(
  hw: Hardware,
  editing: ReturnType<typeof useProfileEditing>,
  messages: { discoveryFailed: (reason: string) => string },
) {
  const { edited } = editing
  const scanForm = ref<{ space: RegisterSpace; start: number; count: number; seconds: number }>({
    space: 'holding',
    start: 0,
    count: 32,
    seconds: 8,
  })
  const scanning = ref(false)
  const scanError = ref<string | null>(null)
  const scanRows = ref<ScanRow[]>([])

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
      scanRows.value = [...rows.filter((r) => r.changed), ...rows.filter((r) => !r.changed)].map(
        (r) => ({ ...r, role: null }),
      )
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
    profile.channels = mapped.map((r): ChannelMap => ({
      channelId: `hr${String(r.address)}`,
      channelName: `Register ${String(r.address)}`,
      metric: r.role,
      calibrationOffset: 0,
      calibrationSlope: 1,
      probeType: 'vendor',
    }))
    profile.registerMap.verification = 'user_imported'
    profile.registerMap.source = DISCOVERED_SOURCE
    await editing.saveEdited()
  }

  return { scanForm, scanning, scanError, scanRows, runRegisterScan, applyDiscoveredMap }
}
