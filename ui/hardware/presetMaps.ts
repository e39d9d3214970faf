// The channel maps a profile takes from the catalogue when it is pointed at another kind of device:
// the ready-made profile of that kind knows which of its channels is which, the profile being
// edited may not.
import type { ChannelMap, HardwareProfile } from '../bridge'

// Line dialects name their channels differently, so a serial preset fits only its own dialect.
const SERIAL_LINE = new Set(['usb_serial', 'generic_vendor'])

/** The first preset for the profile's connection (and, on a serial line, its dialect). */
export function presetFor(
  presets: readonly HardwareProfile[],
  profile: HardwareProfile,
): HardwareProfile | undefined {
  return presets.find(
    (p) =>
      p.connector === profile.connector &&
      (!SERIAL_LINE.has(profile.connector) || p.serial.dialect === profile.serial.dialect),
  )
}

// The channels with a role; those a connection test added without one change nothing.
function roles(maps: readonly ChannelMap[]): string {
  return JSON.stringify(maps.filter((c) => c.metric !== null))
}

/**
 * Whether the profile's maps are the user's own: some channel has a role, and the roles are not
 * those a preset brought along. Anything else may be replaced without losing the user's work.
 */
export function hasOwnMaps(presets: readonly HardwareProfile[], profile: HardwareProfile): boolean {
  const own = roles(profile.channels)
  if (own === '[]') return false
  return !presets.some((p) => roles(p.channels) === own)
}

/**
 * The profile's maps after its connection changed: kept when they are the user's own, else the
 * matching preset's (none when no preset maps that kind of device).
 */
export function mapsAfterConnectionChange(
  presets: readonly HardwareProfile[],
  profile: HardwareProfile,
): ChannelMap[] {
  if (hasOwnMaps(presets, profile)) return profile.channels
  return structuredClone(presetFor(presets, profile)?.channels ?? [])
}
