// One mounted hardware pane: the profile it edits, device detection and the register scan, each a
// composable of its own over the one hardware store. A fresh set per mount.
import { useDeviceDetection } from './useDeviceDetection'
import { useHardware } from './useHardware'
import { useProfileEditing } from './useProfileEditing'
import { useRegisterScan } from './useRegisterScan'

export function useHardwarePane(messages: {
  startFailed: (reason: string) => string
  testFailed: (reason: string) => string
  discoveryFailed: (reason: string) => string
}) {
  const hw = useHardware()
  const editing = useProfileEditing(hw, messages)
  return {
    hw,
    editing,
    detection: useDeviceDetection(hw, editing),
    scan: useRegisterScan(hw, editing, messages),
  }
}
