// The live sample store's state and its writers: every live reading of the roaster, whatever its
// source, lands here; the roast session, detection, the rate of rise and the chart read it.
import { ref, shallowRef, triggerRef } from 'vue'
import { registerStoreReset } from '../testing/storeResets'

/** One live reading; `state` marks the source (0 USB-serial TC4, 1 simulator, 3 acquisition). */
export interface LiveSample {
  timestampMs: number
  elapsedSeconds: number
  /** NaN when the source had no bean temperature. */
  btC: number
  etC: number
  rorCPerMin: number
  gasPct: number | null
  fanPct: number | null
  drumRpm: number | null
  inletC: number | null
  stackC: number | null
  damperPct: number | null
  state: number
}

export type LiveConnectionState = 'connecting' | 'connected' | 'disconnected' | 'error'

/** Two hours at one sample a second. */
export const MAX_LIVE_SAMPLES = 7200

// A shallow list mutated in place and triggered by hand: appending to a deep reactive array of
// 7200 objects would proxy every sample.
export const liveSamples = shallowRef<LiveSample[]>([])
export const liveConnectionState = ref<LiveConnectionState>('connecting')
export const liveConnectionHost = ref<string | null>(null)
export const liveConnectionMessage = ref<string | null>(null)

registerStoreReset(() => {
  liveSamples.value = []
  setLiveConnection('connecting')
})

export function appendLiveSample(sample: LiveSample): void {
  const list = liveSamples.value
  list.push(sample)
  if (list.length > MAX_LIVE_SAMPLES) list.splice(0, list.length - MAX_LIVE_SAMPLES)
  triggerRef(liveSamples)
}

export function setLiveConnection(
  state: LiveConnectionState,
  host: string | null = null,
  message: string | null = null,
): void {
  liveConnectionState.value = state
  liveConnectionHost.value = host
  liveConnectionMessage.value = message
}
