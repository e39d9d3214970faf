// A roast played into the live sample store without hardware, for developing the live screens: a
// synthetic curve a sample per simulated second, at an adjustable speed.
import { computed, readonly, ref } from 'vue'
import { registerStoreReset } from '../base/storeResets'
import {
  appendLiveSample,
  clearLiveSamples,
  forgetLiveReading,
  setLiveConnection,
} from './liveSamples'
import type { LiveSample } from './liveSamples'

export type SimulatorState = 'stopped' | 'running' | 'paused'

const TICK_MS = 250
export const SIMULATOR_HOST = 'dev-simulator'

function eased(from: number, span: number, u: number, power: number): number {
  return from + span * (1 - (1 - u) ** power)
}

// The bean curve without its preheat wobble: preheat, the drop at charge, turning point, drying
// to 150 at 255 s, development to 205 at 555 s.
function cleanBean(e: number): number {
  if (e < 15) return 200
  if (e < 40) return 85 + 115 * Math.exp(-(e - 15) / 8)
  if (e < 255) return eased(85, 65, (e - 40) / 215, 1.4)
  if (e < 555) return eased(150, 55, (e - 255) / 300, 0.6)
  return 210
}

const tenth = (x: number) => Math.round(x * 10) / 10

/** The synthetic reading for simulated second `e`; `random` answers uniformly in 0..1. */
export function simulatorSample(e: number, nowMs: number, random: () => number): LiveSample {
  const base = e < 15 ? 200 + 0.4 * Math.sin(e / 3) : cleanBean(e)
  const noise = random() - 0.5 + (random() - 0.5)
  const jump = random() < 0.025 ? random() * 8 - 4 : 0
  const bt = base + 0.6 * Math.sin(e / 18) + noise + jump
  const et = bt + (35 - Math.min(20, e / 18)) + 0.5 * Math.sin(e / 11)
  return {
    timestampMs: nowMs,
    elapsedSeconds: e,
    btC: tenth(bt),
    etC: tenth(et),
    rorCPerMin: tenth(((bt - cleanBean(Math.max(0, e - 5))) / 5) * 60),
    gasPct: tenth(Math.max(20, 70 - e / 12)),
    fanPct: tenth(Math.min(80, 30 + e / 12)),
    drumRpm: 56,
    inletC: null,
    stackC: null,
    damperPct: null,
    state: 1,
  }
}

const state = ref<SimulatorState>('stopped')
const elapsedSeconds = ref(0)
const speedMultiplier = ref(1)
let anchorMs = 0
let timer: ReturnType<typeof setInterval> | null = null

function clearTimer(): void {
  if (timer !== null) clearInterval(timer)
  timer = null
}

registerStoreReset(() => {
  clearTimer()
  state.value = 'stopped'
  elapsedSeconds.value = 0
  speedMultiplier.value = 1
  anchorMs = 0
})

function reanchor(): void {
  anchorMs = Date.now() - (elapsedSeconds.value * 1000) / speedMultiplier.value
}

function tick(): void {
  if (state.value !== 'running') return
  const target = Math.floor(((Date.now() - anchorMs) / 1000) * speedMultiplier.value)
  while (elapsedSeconds.value < target) {
    elapsedSeconds.value += 1
    appendLiveSample(simulatorSample(elapsedSeconds.value, Date.now(), Math.random))
  }
}

const store = {
  state: readonly(state),
  elapsedSeconds: readonly(elapsedSeconds),
  speedMultiplier: readonly(speedMultiplier),
  isRunning: computed(() => state.value === 'running'),
  isPaused: computed(() => state.value === 'paused'),
  isStopped: computed(() => state.value === 'stopped'),
  /** Starts afresh from stopped; from paused it resumes, skipping the paused time. */
  start(): void {
    if (state.value === 'running') return
    if (state.value === 'stopped') {
      clearLiveSamples()
      elapsedSeconds.value = 0
    }
    reanchor()
    state.value = 'running'
    setLiveConnection('connected', SIMULATOR_HOST, null)
    timer ??= setInterval(tick, TICK_MS)
  },
  // Paused or stopped by hand: the silence that follows is no lost feed.
  pause(): void {
    if (state.value !== 'running') return
    state.value = 'paused'
    forgetLiveReading()
  },
  stop(): void {
    state.value = 'stopped'
    elapsedSeconds.value = 0
    clearTimer()
    forgetLiveReading()
    setLiveConnection('disconnected', null, 'Simulator stopped')
  },
  setSpeed(speed: number): void {
    speedMultiplier.value = speed
    reanchor()
  },
}

export type UiSimulator = typeof store

export function useUiSimulator(): UiSimulator {
  return store
}
