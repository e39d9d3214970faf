import jsQR from 'jsqr'
import { beforeAll, describe, expect, it } from 'vitest'
import { setLocale } from '../../i18n/i18n'
import type { ScheduleItem } from '../useSchedule'
import { batchLabel, jobCardContent, jobCardScale, qrPath } from './jobCard'

function item(change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num: 42,
    green: 'Kenya Kiambu',
    weight: '12 kg',
    date: '2026-05-14',
    time: '08:00',
    status: 'planned',
    weightState: 'pending',
    ...change,
  }
}

describe('job card', () => {
  beforeAll(() => setLocale('en-GB'))

  it.each([
    [101.6, 1],
    [50.8, 0.55],
    [28.6, 0.55],
    [203.2, 1.4],
  ])('a %s mm label scales by %s', (width, scale) => {
    expect(jobCardScale(width)).toBeCloseTo(scale, 9)
  })

  it.each([
    [{ batchNumber: '260514-01' }, '260514-01'],
    [{ batchNumber: '  ' }, '#42'],
    [{ num: -1001 }, '#-1001'],
  ])('label of %j is %s', (change, label) => {
    expect(batchLabel(item(change))).toBe(label)
  })

  it.each<[string, Partial<ScheduleItem>, Partial<ReturnType<typeof jobCardContent>>]>([
    [
      'a finished cloud batch',
      { status: 'done', actualRoastedKg: 10.2, actualGreenKg: 12 },
      { roasted: true, roastedWeight: '10.20', roastLoss: '15.0%' },
    ],
    // the loss reads grams as grams: 500 g in, 425 g out
    [
      'grams',
      { status: 'done', actualRoastedKg: 0.425, weight: '500 g' },
      { roasted: true, roastLoss: '15.0%' },
    ],
    [
      'a note after the weight',
      { status: 'roasted', actualRoastedKg: 10, weight: '12.5 kg (2 bags)' },
      { roastLoss: '20.0%' },
    ],
    [
      'roasted, not yet weighed in',
      { status: 'roasted' },
      { roasted: true, roastedWeight: '—', roastLoss: '' },
    ],
    ['planned', {}, { roasted: false, weight: '12 kg', date: '14 May 2026', time: '08:00' }],
    ['no coffee, no time', { green: '—', time: '—' }, { coffee: '', time: '' }],
  ])('%s', (_name, change, expected) => {
    expect(jobCardContent(item(change))).toMatchObject(expected)
  })

  it.each([
    ['B-咖啡-7 Ü', 26],
    ['Café 1', 26],
    ['260514-01', undefined],
    ['Ü'.repeat(200), 26],
  ])('the QR code of %s reads back as the same text', (text, eci) => {
    const read = decode(qrPath(text))
    expect(read?.data).toBe(text)
    expect(read?.binaryData).toEqual([...new TextEncoder().encode(text)])
    // an ECI chunk carries its designator; the byte chunk none
    const marks = read?.chunks.flatMap((chunk) =>
      'assignmentNumber' in chunk ? [chunk.assignmentNumber] : [],
    )
    expect(marks).toEqual(eci === undefined ? [] : [eci])
  })
})

/** The drawn path's modules painted black on white, 4 px a module, inside a 4-module margin. */
function decode({ size, path }: { size: number; path: string }) {
  const scale = 4
  const side = (size + 8) * scale
  const pixels = new Uint8ClampedArray(side * side * 4).fill(255)
  for (const [, col, row] of path.matchAll(/M(\d+) (\d+)/g)) {
    for (let y = 0; y < scale; y++)
      for (let x = 0; x < scale; x++) {
        const at = ((Number(row) + 4) * scale + y) * side + (Number(col) + 4) * scale + x
        pixels.fill(0, at * 4, at * 4 + 3)
      }
  }
  return jsQR(pixels, side, side)
}
