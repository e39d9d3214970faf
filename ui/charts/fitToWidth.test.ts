import { describe, expect, it } from 'vitest'
import { fitToWidth, labelPlaces, minuteStep } from './fitToWidth'

const labelRows = (...args: Parameters<typeof labelPlaces>) =>
  labelPlaces(...args).map((p) => p.row)
import type { RoastChartOption } from './roastChartOption'

describe('marker label rows', () => {
  // 780 s drawn 390 px wide: 2 s a pixel; "DRY · 4:10" is about 75 px, some 150 s.
  it.each([
    ['far apart, one row', [120, 350, 600], [0, 0, 0]],
    ['35 s apart, the second drops', [250, 285], [0, 1]],
    ['three close, three rows', [250, 270, 290], [0, 1, 2]],
    ['a row frees again once passed', [250, 285, 420], [0, 1, 0]],
    ['given out of order, placed in time order', [285, 250], [1, 0]],
    // the temperature axis's name stands over 0, the rate's over the end
    ['clear of the axis names at either end', [0, 760], [1, 1]],
  ])('%s', (_, at, rows) => {
    const labels = at.map((t) => ({ at: t, text: 'DRY · 4:10' }))
    expect(labelRows(labels, 780, 390)).toEqual(rows)
  })

  it('a minute apart: two rows on a narrow chart, one on a wide one', () => {
    const labels = [250, 310].map((t) => ({ at: t, text: 'DRY · 4:10' }))
    expect(labelRows(labels, 780, 390)).toEqual([0, 1])
    expect(labelRows(labels, 780, 1400)).toEqual([0, 0])
  })

  it('a name at either end of the plot stands beside its line, not over the axis labels', () => {
    const labels = [0, 400, 780].map((t) => ({ at: t, text: 'CHARGE' }))
    expect(labelPlaces(labels, 780, 390).map((p) => p.align)).toEqual(['left', 'center', 'right'])
  })

  it('with every row taken, a name loses its time, then is left out: none prints over another', () => {
    const labels = [200, 201, 202, 203, 204, 300].map((t) => ({ at: t, text: 'FC · 1:40' }))
    const places = labelPlaces(labels, 780, 390)
    expect(places.map((p) => [p.row, p.text])).toEqual([
      [0, 'FC · 1:40'],
      [1, 'FC · 1:40'],
      [2, 'FC · 1:40'],
      [3, 'FC · 1:40'],
      [0, null],
      // 48 px on: the whole would touch the first, its name alone clears it
      [0, 'FC'],
    ])
  })

  // Kana are near twice a Latin letter's width: 88 px apart, these would touch.
  it('a wide script takes its room: two kana names 125 s apart stagger', () => {
    const labels = [250, 375].map((t) => ({ at: t, text: 'ドライ · 4:10' }))
    expect(labelRows(labels, 780, 549)).toEqual([0, 1])
  })
})

describe('minute labels', () => {
  it.each([
    // axis end (s), plot width (px), minutes between labels
    [780, 1230, 1],
    [780, 444, 2],
    [780, 200, 5],
    [1800, 200, 10],
    [780, 0, 10],
  ])('%i s over %i px: every %i min', (xMax, px, step) => {
    expect(minuteStep(xMax, px)).toBe(step)
  })
})

describe('fitting the option to the width', () => {
  const mark = (at: number, label: string, position = 'end') => ({
    xAxis: at,
    lineStyle: {},
    label: { formatter: label, position },
  })
  const formatter = (v: number) => (v % 60 === 0 ? String(v / 60) : '')
  const option = {
    xAxis: [
      { max: 780, axisLabel: { show: false, formatter } },
      { max: 780, axisLabel: { show: true, formatter } },
    ],
    series: [
      { id: 's-bt', type: 'line', data: [] },
      {
        id: 's-markers',
        type: 'scatter',
        data: [],
        markLine: {
          data: [
            mark(0, 'CHARGE'),
            mark(250, 'DRY · 4:10'),
            mark(285, 'FC · 4:45'),
            mark(270, 'FC 4:30', 'insideEndTop'),
          ],
        },
      },
    ],
  } as unknown as RoastChartOption
  const labels = (o: RoastChartOption) =>
    (o.series[1].markLine as { data: { label: Record<string, unknown> }[] }).data.map(
      (d) => d.label,
    )
  const minuteLabels = (o: RoastChartOption) =>
    [60, 120, 180, 240, 300].map((v) =>
      (o.xAxis[1].axisLabel as { formatter: (v: number) => string }).formatter(v),
    )

  it('on a narrow chart: names that would touch move down into the plot, every second minute', () => {
    const fitted = fitToWidth(option, 444 + 126)
    expect(labels(fitted).map((l) => [l.distance, l.align, l.show])).toEqual([
      [[0, 5 - 17], 'left', undefined],
      [undefined, undefined, undefined],
      [[0, 5 - 17], undefined, undefined],
      // a reference's name runs along its line, and gives way to the recorded FC it would cross
      [undefined, undefined, false],
    ])
    expect(minuteLabels(fitted)).toEqual(['', '2:00', '', '4:00', ''])
    expect(fitted.xAxis[1].axisLabel).toMatchObject({ show: true })
    // the given option is left as it was
    expect(labels(option).some((l) => 'distance' in l)).toBe(false)
    expect(minuteLabels(option)).toEqual(['1', '2', '3', '4', '5'])
    expect(fitted.series[0]).toBe(option.series[0])
  })

  it('on a wide chart: one row of names but CHARGE under the axis name, every minute', () => {
    const fitted = fitToWidth(option, 3000)
    expect(labels(fitted).map((l) => l.distance)).toEqual([
      [0, 5 - 17],
      undefined,
      undefined,
      undefined,
    ])
    // FC above the plot: the reference's name crosses nothing
    expect(labels(fitted)[3].show).toBeUndefined()
    expect(fitted.xAxis).toBe(option.xAxis)
  })
})
