// Which USB-serial port the TC4 board connection reads: the best port discovery reports, none
// while the developer simulator or an acquisition session feeds the live store (two readers of
// one port would fight over it).
import { computed, shallowRef, triggerRef, watch } from 'vue'
import { invoke, isInsideShell, listen } from '../bridge'
import type { DiscoveryCandidate } from '../bridge'
import { registerStoreReset } from '../base/storeResets'
import { useUiSimulator } from './useUiSimulator'

const RECONCILE_DELAY_MS = 250

const candidates = shallowRef(new Map<string, DiscoveryCandidate>())
let heldPort: string | null = null
let started = false
let pending: ReturnType<typeof setTimeout> | null = null
let stopWatching: (() => void) | null = null

registerStoreReset(() => {
  if (pending !== null) clearTimeout(pending)
  pending = null
  stopWatching?.()
  stopWatching = null
  candidates.value = new Map()
  heldPort = null
  started = false
})

function rank(confidence: string): number {
  if (confidence === 'known') return 0
  if (confidence === 'probable') return 1
  return 2
}

/** The port of the best USB-serial candidate; equal ranks keep the order they were stored in. */
export function bestPort(list: Iterable<DiscoveryCandidate>): string | null {
  const ports = [...list]
    .filter((c) => c.channel === 'usb_serial' && c.raw.serialPort)
    .sort((a, b) => rank(a.confidence) - rank(b.confidence))
  return ports[0]?.raw.serialPort ?? null
}

const candidatePort = computed(() => bestPort(candidates.value.values()))

function store(candidate: DiscoveryCandidate): void {
  candidates.value.set(candidate.id, candidate)
  triggerRef(candidates)
}

async function release(): Promise<void> {
  heldPort = null
  try {
    await invoke('connection_stop')
  } catch (error) {
    console.warn('[useTelemetrySource] connection_stop failed', error)
  }
}

async function sessionActive(): Promise<boolean> {
  try {
    return (await invoke('hardware_status')).active
  } catch (error) {
    console.warn('[useTelemetrySource] hardware_status failed', error)
    return false
  }
}

async function reconcile(): Promise<void> {
  if (!isInsideShell()) return
  if (!useUiSimulator().isStopped.value || (await sessionActive())) {
    if (heldPort !== null) await release()
    return
  }
  const port = candidatePort.value
  if (port !== null && port !== heldPort) {
    heldPort = port
    try {
      await invoke('connection_start_usb', { port })
    } catch (error) {
      console.warn('[useTelemetrySource] connection_start_usb failed', error)
      if (heldPort === port) heldPort = null
    }
  } else if (port === null && heldPort !== null) {
    await release()
  }
}

function scheduleReconcile(): void {
  if (pending !== null) return
  pending = setTimeout(() => {
    pending = null
    void reconcile()
  }, RECONCILE_DELAY_MS)
}

function start(): void {
  if (started || !isInsideShell()) return
  started = true
  invoke('discovery_snapshot')
    .then((list) => {
      for (const candidate of list) store(candidate)
      scheduleReconcile()
    })
    .catch((error: unknown) => {
      console.warn('[useTelemetrySource] discovery_snapshot failed', error)
    })
  const ignore = () => undefined
  listen('discovery:device-found', (candidate) => {
    store(candidate)
    scheduleReconcile()
  }).catch(ignore)
  listen('discovery:device-lost', (candidate) => {
    candidates.value.delete(candidate.id)
    triggerRef(candidates)
    scheduleReconcile()
  }).catch(ignore)
  listen('hardware:status', scheduleReconcile).catch(ignore)
  stopWatching = watch(useUiSimulator().state, scheduleReconcile)
}

export function useTelemetrySource() {
  start()
  return { candidatePort, reconcile }
}
