// The reference curve a roast follows, drawn as the ghost: a coffee profile's saved curve or an
// earlier roast's record.
import { invoke, isInsideShell } from '../bridge'
import { parseCurvePayload } from './curvePayload'
import type { ParsedCurve } from './curvePayload'

export interface TargetRef {
  kind: 'profile' | 'roast'
  localUuid: string
  name: string
}

/** What the ghost needs of a coffee profile. */
export interface ProfileCurveSource {
  local_uuid: string
  curve_points?: unknown
}

/**
 * The parsed reference curve, or null when the profile or roast is absent or holds no curve.
 * `profiles` is the coffee profiles store's list. A failing call rejects.
 */
export async function loadTargetCurve(
  ref: TargetRef,
  profiles: readonly ProfileCurveSource[],
): Promise<ParsedCurve | null> {
  if (ref.kind === 'profile') {
    const profile = profiles.find((p) => p.local_uuid === ref.localUuid)
    return profile ? parseCurvePayload(profile.curve_points) : null
  }
  if (!isInsideShell()) return null
  const roast = await invoke('roasts_get', { localUuid: ref.localUuid })
  return roast ? parseCurvePayload(roast.payload) : null
}
