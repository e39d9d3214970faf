// What the detection panels make of discovery's candidates: which devices count as found, and the
// serial ports offered for a profile.
import type { DiscoveryCandidate } from '../bridge'

const HIDDEN_PARTS = ['bluetooth-incoming', '.debug-console', '.wlan']

/** System and Bluetooth ports that are never a roaster. */
export function isHiddenPort(port: string): boolean {
  const name = port.toLowerCase()
  return (
    HIDDEN_PARTS.some((part) => name.includes(part)) ||
    name.endsWith('.blth') ||
    /\.urt\d+$/.test(name)
  )
}

export function candidatePort(candidate: DiscoveryCandidate): string {
  return candidate.raw.serialPort || candidate.id
}

/** The candidates that are a device of the user: neither the simulator nor a hidden port. */
export function detectedDevices(candidates: readonly DiscoveryCandidate[]): DiscoveryCandidate[] {
  return candidates.filter((c) => c.id !== 'sim:roaster' && !isHiddenPort(candidatePort(c)))
}

/**
 * Whether plug and play may connect a device without asking: only a USB device that discovery
 * recognised. A board's own UART or an unrecognised adapter may be anything, and a profile saved
 * for it would be started at every launch.
 */
export function connectsByItself(candidate: DiscoveryCandidate): boolean {
  if (candidate.confidence !== 'known' && candidate.confidence !== 'probable') return false
  if (candidate.channel === 'phidget') return true
  return candidate.channel === 'usb_serial' && !!candidate.raw.usbVid
}

/** The names of the first three devices, as the detection notes show them. */
export function namesOf(devices: readonly DiscoveryCandidate[]): string {
  return devices
    .slice(0, 3)
    .map((c) => c.displayName)
    .join(', ')
}

export function detectedNames(candidates: readonly DiscoveryCandidate[]): string {
  return namesOf(detectedDevices(candidates))
}

export type PortTitle =
  | { text: string }
  | { key: 'hardware.usbSerialDevice' | 'hardware.serialDevice' | 'hardware.configuredPort' }

export interface PortEntry {
  port: string
  title: PortTitle
}

/**
 * The serial ports to offer: each USB-serial candidate's port once (a macOS call-in "/tty."
 * device only when its call-out "/cu." twin is not there), then the configured port when
 * discovery did not report it.
 */
export function portEntries(
  candidates: readonly DiscoveryCandidate[],
  configured: string,
): PortEntry[] {
  const serial = candidates.filter((c) => c.channel === 'usb_serial')
  const ports = new Set(candidates.map(candidatePort))
  const entries: PortEntry[] = []
  for (const c of serial) {
    const port = candidatePort(c)
    if (port === '' || entries.some((e) => e.port === port) || isHiddenPort(port)) continue
    if (port.includes('/tty.') && ports.has(port.replace('/tty.', '/cu.'))) continue
    let title: PortTitle
    if (c.raw.usbProduct) title = { text: c.raw.usbProduct }
    else if (c.raw.usbManufacturer) title = { text: c.raw.usbManufacturer }
    else if (port.includes('usbserial') || port.includes('usbmodem'))
      title = { key: 'hardware.usbSerialDevice' }
    else title = { key: 'hardware.serialDevice' }
    entries.push({ port, title })
  }
  if (configured !== '' && !entries.some((e) => e.port === configured))
    entries.push({ port: configured, title: { key: 'hardware.configuredPort' } })
  return entries
}
