// What the cockpit's chart draws: a snapshot of the live curve refreshed at most once per 900 ms
// (the option is rebuilt from whole arrays), its control lanes, the axis end, the event markers
// and the rate-of-rise readout.
import { computed, shallowRef, toValue, watch } from 'vue'
import type { ComputedRef, MaybeRefOrGetter } from 'vue'
import type { ParsedCurve } from '../charts/curvePayload'
import { formatClock } from '../charts/roastChartOption'
import type { RoastChartCurve, RoastChartMarker } from '../charts/roastChartOption'
import { newestLiveRor } from '../charts/growingCurve'
import { eventLook } from '../charts/eventMarkers'
import type { LiveSample } from './liveSamples'
import { useChartColors } from '../charts/useChartColors'
import type { ChartColorKey } from '../charts/useChartColors'
import { LANE_KEYS } from '../charts/useChartLanes'
import type { LaneKey } from '../charts/useChartLanes'
import { refreshGate } from './readoutSnapshot'
import { useLiveRoast } from './useLiveRoast'
import type { LiveCurve } from './useLiveRoast'
import { useRoastSession } from './useRoastSession'
import type { ControlSetpoint, RoastEvent, SessionStatus } from './useRoastSession'
import { useRorSettings } from '../charts/useRorSettings'
import type { RoastChartSource } from '../charts/useRoastChartOption'

export const REDRAW_INTERVAL_MS = 900
/** Thirteen minutes: the shortest time axis. */
export const MIN_AXIS_END = 780

export type LaneValues = Readonly<Record<LaneKey, number>>
/** Which lanes the machine itself reports (the newest sample carries a value). */
export type ReportedLanes = Readonly<Record<LaneKey, boolean>>

export function reportedLanes(latest: LiveSample | null | undefined): ReportedLanes {
  return {
    gas: latest?.gasPct != null,
    fan: latest?.fanPct != null,
    drum: latest?.drumRpm != null,
  }
}

/** The time axis's end: 13 minutes, or the reference's end plus 30 s up to the whole minute. */
export function chartAxisEnd(ghost: Pick<ParsedCurve, 'timex'> | null | undefined): number {
  const last = ghost?.timex.at(-1)
  if (last === undefined || !Number.isFinite(last)) return MIN_AXIS_END
  return Math.max(MIN_AXIS_END, Math.ceil((last + 30) / 60) * 60)
}

/** The events the cockpit marks after CHARGE, recorded or predicted by the reference. */
const MARKED = ['dryEnd', 'firstCrackStart', 'drop'] as const

/**
 * CHARGE at 0 once recorded, the recorded DRY, FC and DROP with their times, and the reference's
 * own as predicted markers.
 */
export function cockpitMarkers(
  events: readonly RoastEvent[],
  ghost: Pick<ParsedCurve, 'events'> | null | undefined,
  palette: Readonly<Record<ChartColorKey, string>>,
): RoastChartMarker[] {
  const markers: RoastChartMarker[] = []
  if (events.some((e) => e.type === 'charge')) {
    const { label, color } = eventLook('charge', palette)
    markers.push({ at: 0, label, color })
  }
  for (const type of MARKED) {
    const event = events.find((e) => e.type === type)
    if (event) {
      const { label, color } = eventLook(type, palette)
      markers.push({
        at: event.timeSeconds,
        label: `${label} · ${formatClock(event.timeSeconds)}`,
        color,
      })
    }
  }
  for (const type of MARKED) {
    const event = ghost?.events.find((e) => e.type === type)
    if (event && event.t > 0) {
      const { label, color } = eventLook(type, palette)
      markers.push({
        at: event.t,
        label: `${label} ${formatClock(event.t)}`,
        color,
        predicted: true,
      })
    }
  }
  return markers
}

export interface LaneInputs {
  setpoints: readonly ControlSetpoint[]
  manual: LaneValues
  status: SessionStatus
  /** Seconds since CHARGE, or null before it. */
  sessionTime: number | null
}

/**
 * The curve with its lanes: the machine's own values where it reports them, elsewhere the
 * setpoint in force at each time (the manual values before the first). Without samples only the
 * setpoints are drawn.
 */
export function withLanes(
  curve: LiveCurve,
  reported: ReportedLanes,
  inputs: LaneInputs,
): RoastChartCurve {
  const { setpoints, manual } = inputs
  if (curve.timex.length === 0) return setpointCurve(inputs)
  const n = curve.timex.length
  const lanes = {
    gas: reported.gas ? curve.gas : new Array<number>(n),
    fan: reported.fan ? curve.fan : new Array<number>(n),
    drum: reported.drum ? curve.drum : new Array<number>(n),
  }
  const unreported = LANE_KEYS.filter((key) => !reported[key])
  if (unreported.length > 0) {
    // Both lists run forward in time: one walk.
    let next = 0
    let inForce: LaneValues = manual
    for (let i = 0; i < n; i++) {
      const t = curve.timex[i]
      while (next < setpoints.length && setpoints[next].t <= t) inForce = setpoints[next++]
      for (const key of unreported) lanes[key][i] = inForce[key]
    }
  }
  return { timex: curve.timex, bt: curve.bt, et: curve.et, target: curve.target, ...lanes }
}

function setpointCurve({ setpoints, manual, status, sessionTime }: LaneInputs): RoastChartCurve {
  const timex: number[] = []
  const points: LaneValues[] = []
  if (setpoints.length === 0) {
    if (status !== 'idle') {
      timex.push(0, Math.max(1, sessionTime ?? 0))
      points.push(manual, manual)
    }
  } else {
    for (const s of setpoints) {
      timex.push(s.t)
      points.push(s)
    }
    const last = setpoints[setpoints.length - 1]
    if (sessionTime !== null && sessionTime > last.t) {
      timex.push(sessionTime)
      points.push(last)
    }
  }
  return {
    timex,
    bt: [],
    et: [],
    gas: points.map((p) => p.gas),
    fan: points.map((p) => p.fan),
    drum: points.map((p) => p.drum),
  }
}

interface Snapshot {
  curve: LiveCurve
  reported: ReportedLanes
}

/**
 * The cockpit's chart feed. The snapshot follows the live store at most once per 900 ms: a sample
 * 900 ms or more after the last refresh refreshes at once, an earlier one schedules the refresh
 * for the end of the interval. Disposing the calling scope cancels a scheduled refresh.
 */
export function useLiveChartFeed(ghost: MaybeRefOrGetter<ParsedCurve | null>): {
  source: ComputedRef<RoastChartSource>
  markers: ComputedRef<RoastChartMarker[]>
  rateOfRise: ComputedRef<number | null>
  refresh: () => void
} {
  const session = useRoastSession()
  const live = useLiveRoast({ sessionOffsetSeconds: session.chargeDriverElapsed })
  const ror = useRorSettings()
  const { colors } = useChartColors()

  const snapshot = shallowRef<Snapshot>({
    curve: live.curve.value,
    reported: reportedLanes(live.latest.value),
  })
  // The snapshot above was taken now.
  const gate = refreshGate(
    REDRAW_INTERVAL_MS,
    () => {
      snapshot.value = { curve: live.curve.value, reported: reportedLanes(live.latest.value) }
    },
    Date.now(),
  )
  const refresh = gate.now

  // Each append triggers the list; CHARGE moves the time base, which is drawn at once.
  watch(live.samples, gate.poke, { flush: 'sync' })
  watch(() => session.chargeDriverElapsed.value, refresh)

  const source = computed<RoastChartSource>(() => {
    const { curve, reported } = snapshot.value
    const inputs: LaneInputs = {
      setpoints: session.setpoints.value,
      manual: { ...session.manualControls },
      status: session.status.value,
      // Read only without samples: the session time follows every sample.
      get sessionTime() {
        return session.currentSessionTime.value
      },
    }
    return { curve: withLanes(curve, reported, inputs), chartXMax: chartAxisEnd(toValue(ghost)) }
  })

  const markers = computed(() => cockpitMarkers(session.events.value, toValue(ghost), colors.value))

  const rateOfRise = computed(() => {
    const { timex, bt } = snapshot.value.curve
    return newestLiveRor(timex, bt, {
      deltaSpanSeconds: ror.deltaSpanSeconds.value,
      smoothWindow: ror.smoothWindow.value,
      live: true,
      optimalPostRoast: false,
    })
  })

  return { source, markers, rateOfRise, refresh }
}
