// The roast chart's option, rebuilt whenever the curve, the theme or any chart setting changes.
import { computed, toValue } from 'vue'
import type { ComputedRef, MaybeRefOrGetter } from 'vue'
import { i18n } from '../i18n/i18n'
import { useUnits } from '../i18n/useUnits'
import { buildRoastChartOption } from './roastChartOption'
import type {
  RoastChartCurve,
  RoastChartExtras,
  RoastChartMarker,
  RoastChartOption,
} from './roastChartOption'
import { useChartColors } from './useChartColors'
import { useChartLanes } from './useChartLanes'
import { useRorSettings } from './useRorSettings'

export interface RoastChartSource {
  curve: RoastChartCurve
  /** End of the time axis, seconds. */
  chartXMax: number
}

export function useRoastChartOption(
  source: MaybeRefOrGetter<RoastChartSource>,
  isDark: MaybeRefOrGetter<boolean>,
  markers: MaybeRefOrGetter<readonly RoastChartMarker[]> = [],
  live = true,
  extras: MaybeRefOrGetter<RoastChartExtras> = {},
): { option: ComputedRef<RoastChartOption> } {
  const units = useUnits()
  const lanes = useChartLanes()
  const { colors } = useChartColors()
  const ror = useRorSettings()
  const option = computed(() => {
    const { curve, chartXMax } = toValue(source)
    const t = i18n.global.t
    const [btName, etName, rorName] = ['legendBt', 'legendEt', 'legendRor'].map((key) =>
      t(`roast.live.${key}`),
    )
    const target = (curve: string) => t('roast.live.targetCurve', { curve })
    return buildRoastChartOption(
      curve,
      chartXMax,
      toValue(markers),
      toValue(extras),
      toValue(isDark),
      units.tempUnit.value,
      { gas: lanes.gas.value, fan: lanes.fan.value, drum: lanes.drum.value },
      colors.value,
      {
        deltaSpanSeconds: ror.deltaSpanSeconds.value,
        smoothWindow: ror.smoothWindow.value,
        live,
        optimalPostRoast: ror.optimalPostRoast.value,
        smoothCurves: ror.smoothCurves.value,
      },
      { gas: t('roast.metrics.gas'), fan: t('roast.metrics.fan'), drum: t('roast.metrics.drum') },
      {
        's-bt': btName,
        's-et': etName,
        's-ror': rorName,
        'g-bt': target(btName),
        'g-et': target(etName),
        'g-ror': target(rorName),
      },
    )
  })
  return { option }
}
