// How the live raw data table shows a channel's value: a sample carries its profile's temperature
// unit whatever the channel measures, so the unit shown comes from the channel's role.
import type { Metric, TelemetrySample } from '../bridge'
import { formatNumber } from '../i18n/formatting'
import { fahrenheitToCelsius, rorToCelsius, useUnits } from '../i18n/useUnits'

const TEMPERATURES = new Set<Metric>([
  'bt',
  'et',
  'ibts',
  'exhaust',
  'inlet',
  'ambient',
  'cooling_tray',
])
const PERCENTAGES = new Set<Metric>(['gas', 'airflow', 'burner', 'power', 'humidity'])

/**
 * The value with two decimals and its unit: temperatures and the rate of rise in the user's
 * temperature unit, percentages with "%", and no unit where the role does not tell one (drum,
 * which is a temperature on some machines and a speed on others, pressure, vacuum, custom).
 */
export function sampleValueText(
  sample: Pick<TelemetrySample, 'metric' | 'unit' | 'value'>,
): string {
  const { value, metric } = sample
  if (value === null) return '—'
  const units = useUnits()
  if (TEMPERATURES.has(metric)) {
    const celsius = sample.unit === 'F' ? fahrenheitToCelsius(value) : value
    return units.formatTemp(celsius, { decimals: 2 })
  }
  if (metric === 'ror')
    return units.formatRoR(sample.unit === 'F' ? rorToCelsius(value) : value, { decimals: 2 })
  if (PERCENTAGES.has(metric)) return `${formatNumber(value, 2)} %`
  return formatNumber(value, 2)
}
