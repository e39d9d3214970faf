import { describe, expect, it } from 'vitest'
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
      { roasted: true, roastedWeight: '10.20', roastLoss: '15.0' },
    ],
    // the loss reads grams as grams: 500 g in, 425 g out
    [
      'grams',
      { status: 'done', actualRoastedKg: 0.425, weight: '500 g' },
      { roasted: true, roastLoss: '15.0' },
    ],
    [
      'a note after the weight',
      { status: 'roasted', actualRoastedKg: 10, weight: '12.5 kg (2 bags)' },
      { roastLoss: '20.0' },
    ],
    [
      'roasted, not yet weighed in',
      { status: 'roasted' },
      { roasted: true, roastedWeight: '—', roastLoss: '' },
    ],
    ['planned', {}, { roasted: false, date: '14 May 2026', time: '08:00' }],
    ['no coffee, no time', { green: '—', time: '—' }, { coffee: '', time: '' }],
  ])('%s', (_name, change, expected) => {
    expect(jobCardContent(item(change))).toMatchObject(expected)
  })

  it('draws a QR code of the label in the page', () => {
    const small = qrPath('260514-01')
    const large = qrPath('260514-01'.repeat(20))
    expect(small.size).toBe(21)
    expect(large.size).toBeGreaterThan(small.size)
    expect(small.path).toMatch(/^M0 0h1v1h-1z/)
  })
})
