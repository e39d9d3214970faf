import { describe, expect, it } from 'vitest'
import type { ScheduleItem } from '../useSchedule'
import { confirmedKg, weighChoices, weighGroups, weighRows, weighSummary } from './weighingList'

function item(num: number, change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num,
    green: 'Kenya Kiambu',
    weight: '12.0 kg',
    date: '2026-05-13',
    time: '08:00',
    status: 'planned',
    weightState: 'pending',
    ...change,
  }
}

const TODAY = '2026-05-13'

describe('weighing list', () => {
  it('the summary counts the planned batches of the scope; the pickers do not narrow it', () => {
    const rows = [
      item(1, { operator: 'Ana' }),
      item(2, { operator: 'Ben' }),
      item(3, { operator: 'Ben' }),
      item(4, { weightState: 'weighed_out' }),
      item(5, { date: '2026-05-14' }),
      item(6, { status: 'active', weightState: 'weighed_out' }),
    ]
    const listed = weighRows(rows, { scope: 'today', operator: 'Ana', profile: null }, TODAY)
    expect(listed.map((row) => row.num)).toEqual([1])
    expect(weighSummary(rows, 'today', TODAY)).toEqual({ weighed: 1, count: 4 })
  })

  it.each([
    ['today', [1]],
    ['tomorrow', [2]],
    ['week', [1, 2, 3]],
    ['all', [1, 2, 3, 4, 5]],
  ] as const)('scope %s', (scope, nums) => {
    const rows = [
      item(1),
      item(2, { date: '2026-05-14' }),
      item(3, { date: '2026-05-19' }),
      item(4, { date: '2026-05-20' }),
      item(5, { date: '' }),
    ]
    const listed = weighRows(rows, { scope, operator: null, profile: null }, TODAY)
    expect(listed.map((row) => row.num)).toEqual(nums)
  })

  it('groups by coffee, sorted, rows by time, totals in kg from the weight texts', () => {
    const groups = weighGroups([
      item(1, { green: 'Peru', time: '09:00', weight: '500 g' }),
      item(2, { green: 'Peru', time: '08:00', weight: '12 kg' }),
      item(3, { green: '', weight: 'two bags' }),
      item(4, { green: 'Brazil', weight: '0.1 kg' }),
      item(5, { green: 'Brazil', weight: '0.2 kg' }),
    ])
    expect(groups.map((g) => [g.name, g.rows.map((r) => r.num), g.totalKg])).toEqual([
      ['—', [3], null],
      ['Brazil', [4, 5], 0.3],
      ['Peru', [2, 1], 12.5],
    ])
  })

  it('the pickers offer the names of batches still to weigh', () => {
    const rows = [
      item(1, { profile: 'City' }),
      item(2, { profile: 'Full City', weightState: 'weighed_out' }),
      item(3, { profile: '—' }),
      item(4, { profile: 'Agtron 55' }),
    ]
    expect(weighChoices(rows, 'profile')).toEqual(['Agtron 55', 'City'])
  })

  it.each([
    ['12.34567', 12.346],
    ['12.05', 12.05],
    ['0', null],
    ['-1', null],
    ['', null],
    ['x', null],
  ])('confirming %j weighs out %j', (text, kg) => {
    expect(confirmedKg(text)).toBe(kg)
  })
})
