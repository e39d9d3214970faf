// The radar of one cupping's ten scores, with the cuppings it is compared with drawn over it.
import type { CuppingRow } from '../bridge'
import { attributeValues, cuppingDateText } from './cuppingRows'

export const OWN_COLOUR = '#0ec1ab'
export const COMPARE_COLOURS = [
  '#e879f9',
  '#38bdf8',
  '#fb923c',
  '#a3e635',
  '#f472b6',
  '#22d3ee',
  '#c084fc',
  '#facc15',
] as const

/** The colour of the comparison at this place of the selection; the list repeats. */
export function compareColour(index: number): string {
  return COMPARE_COLOURS[index % COMPARE_COLOURS.length]
}

function compareName(row: CuppingRow): string {
  return row.cupping_date ? cuppingDateText(row.cupping_date) : row.local_uuid.slice(0, 6)
}

export function radarOption(
  cupping: CuppingRow,
  compared: readonly CuppingRow[],
  labels: readonly string[],
  isDark: boolean,
  unnamed: string,
) {
  const line = isDark ? 'rgba(255,255,255,0.08)' : 'rgba(0,0,0,0.08)'
  const series = [
    {
      name: cupping.coffee_name_snapshot || unnamed,
      colour: OWN_COLOUR,
      value: attributeValues(cupping),
      fill: true,
    },
    ...compared.map((row, index) => ({
      name: compareName(row),
      colour: compareColour(index),
      value: attributeValues(row),
      fill: false,
    })),
  ]
  return {
    tooltip: { trigger: 'item' },
    radar: {
      shape: 'polygon',
      splitNumber: 4,
      indicator: labels.map((name) => ({ name, min: 6, max: 10 })),
      axisName: {
        color: isDark ? 'rgba(255,255,255,0.4)' : 'rgba(0,0,0,0.55)',
        fontSize: 11,
        fontWeight: 600,
      },
      axisLine: { lineStyle: { color: line } },
      splitLine: { lineStyle: { color: line } },
      splitArea: { show: false },
    },
    series: series.map(({ name, colour, value, fill }) => ({
      type: 'radar',
      name,
      symbolSize: 4,
      // The hovered polygon is lifted above the others and they fade.
      emphasis: { focus: 'series' },
      itemStyle: { color: colour },
      lineStyle: { color: colour, width: 2 },
      ...(fill ? { areaStyle: { color: colour, opacity: 0.16 } } : {}),
      data: [{ name, value }],
    })),
  }
}
