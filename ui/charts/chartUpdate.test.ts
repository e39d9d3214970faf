import { describe, expect, it } from 'vitest'
import type { RoastChartOption } from './roastChartOption'
import { planChartUpdate, REPLACE_WHOLE } from './chartUpdate'

function option(
  points: number,
  { markers = ['DRY'], lanes = ['gas'] }: { markers?: string[]; lanes?: string[] } = {},
): RoastChartOption {
  const data = Array.from({ length: points }, (_, i) => [i, 150 + i])
  return {
    animation: false,
    grid: [{ top: 0 }, ...lanes.map(() => ({ top: 80 }))],
    xAxis: [{ min: 0, max: 780 }],
    yAxis: [{ name: '°C' }],
    tooltip: { formatter: () => '' },
    series: [
      { id: 's-bt', type: 'line', data },
      {
        id: 's-markers',
        type: 'scatter',
        data: [],
        markLine: { data: markers.map((m) => ({ label: m })) },
      },
      ...lanes.map((lane) => ({ id: `lane-${lane}`, type: 'line', data })),
    ],
  } as unknown as RoastChartOption
}

describe('planChartUpdate', () => {
  it('hands over only the series points while nothing else changed', () => {
    const whole = option(10)
    const first = planChartUpdate(null, whole, 900)
    expect(first.option).toBe(whole)
    expect(first.settings).toBe(REPLACE_WHOLE)

    const next = option(11)
    const update = planChartUpdate(first, next, 900)
    expect(update.settings).toEqual({})
    // The tooltip reads the points it was built with: the new one goes along.
    // The markers' series holds no points, before or now: it stays as it is.
    expect(update.option).toEqual({
      series: next.series
        .filter((s) => s.id !== 's-markers')
        .map((s) => ({ id: s.id, data: s.data })),
      tooltip: { formatter: next.tooltip.formatter },
    })
    expect(update.frame).toBe(first.frame)

    // Points kept from the last update (the same array: the reference's, a lane that did not
    // move) are left with ECharts; the rest go.
    const kept = option(11)
    kept.series[2].data = next.series[2].data
    const after = planChartUpdate(update, kept, 900)
    expect(after.option?.series).toEqual(
      kept.series.filter((_, i) => i !== 1 && i !== 2).map((s) => ({ id: s.id, data: s.data })),
    )
  })

  it("hands over nothing while nothing changed, and the dots' label layout once the width does", () => {
    const whole = option(10)
    whole.series.push({ id: 's-dots', type: 'scatter', data: [[1, 2]], labelLayout: () => ({}) })
    const first = planChartUpdate(null, whole, 900)
    // The same arrays and formatter, a new layout function and a new empty list of markers' points:
    // at the same width, nothing to do.
    const again = (layout: () => object) => ({
      ...whole,
      series: whole.series.map((s) =>
        s.id === 's-dots'
          ? { ...s, labelLayout: layout }
          : s.id === 's-markers'
            ? { ...s, data: [] }
            : s,
      ),
    })
    expect(
      planChartUpdate(
        first,
        again(() => ({})),
        900,
      ).option,
    ).toBeNull()

    const narrower = () => ({ dy: 20 })
    const update = planChartUpdate(first, again(narrower), 700)
    expect(update.settings).toEqual({})
    expect(update.option).toEqual({
      series: [{ id: 's-dots', data: [[1, 2]], labelLayout: narrower }],
    })
  })

  it.each([
    { name: 'a marker recorded', changed: option(11, { markers: ['DRY', 'FC'] }) },
    { name: 'a lane shown', changed: option(11, { lanes: ['gas', 'fan'] }) },
    { name: 'no lanes', changed: option(11, { lanes: [] }) },
  ])('hands over the whole option with $name', ({ changed }) => {
    const first = planChartUpdate(null, option(10), 900)
    const update = planChartUpdate(first, changed, 900)
    expect(update.option).toBe(changed)
    expect(update.settings).toBe(REPLACE_WHOLE)
    expect(update.frame).not.toBe(first.frame)
  })
})
