// Device detection in a hardware pane: the scan behind Detect, and plug and play, which makes a
// profile for the first recognised USB device found and starts it.
import { computed, ref, shallowRef } from 'vue'
import type { DiscoveryCandidate } from '../bridge'
import { connectsByItself, detectedDevices, namesOf } from './detection'
import type { Hardware, useProfileEditing } from './useProfileEditing'
import { editableCopy, plainCopy } from './useProfileEditing'

export function useDeviceDetection(hw: Hardware, editing: ReturnType<typeof useProfileEditing>) {
  const candidates = shallowRef<DiscoveryCandidate[]>([])
  const detecting = ref(false)
  const detectionRan = ref(false)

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
      const found = detectedDevices(candidates.value).filter(connectsByItself)
      const device =
        found.find((c) => c.channel === 'phidget') ?? found.find((c) => c.channel === 'usb_serial')
      if (!device) return
      const connector = device.channel === 'phidget' ? 'phidget' : 'usb_serial'
      const presets = editing.presetProfiles.value
      const template =
        presets.find((p) => p.connector === connector) ??
        presets.find((p) => p.connector === 'simulated')
      if (!template) return
      const copy = plainCopy(template)
      copy.id = `auto:${String(Date.now())}`
      copy.name = device.displayName || (connector === 'phidget' ? 'Phidget' : 'USB device')
      copy.connector = connector
      if (connector === 'usb_serial' && device.raw.serialPort)
        copy.serial.port = device.raw.serialPort
      editing.edited.value = editableCopy(copy)
      await editing.saveEdited()
      await editing.startEdited()
    } catch (error) {
      console.error('[hardware] auto-detect failed', error)
    } finally {
      detecting.value = false
    }
  }

  const detected = computed(() => detectedDevices(candidates.value))

  return {
    candidates,
    detecting,
    detectionRan,
    detectedDevices: detected,
    /** Devices plug and play connects by itself. */
    detectedNames: computed(() => namesOf(detected.value.filter(connectsByItself))),
    /** Devices it only offers: the user has to choose their port. */
    offeredNames: computed(() => namesOf(detected.value.filter((c) => !connectsByItself(c)))),
    detectDevices,
    autoDetectAndConnect,
  }
}
