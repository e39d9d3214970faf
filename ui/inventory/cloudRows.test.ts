import { describe, expect, it } from 'vitest'
import { lotRows, recordRows } from './cloudRows'

const NOW = 1_772_000_000_000
const stamp = '2026-03-02T08:15:00Z'

describe('recordRows', () => {
  it('leaves out what cannot be read, counts it and keeps the rest', () => {
    const checked = recordRows(
      [
        { id: 1, data: { name: 'Kiambu AA' }, created_at: stamp, updated_at: stamp },
        null,
        'bean',
        { data: { name: 'no id' } },
        { id: 2.5, data: {} },
        { id: 3, data: 'not an object' },
        { id: 4, data: ['a list'] },
        { id: '7', data: null },
      ],
      NOW,
    )
    expect(checked.skipped).toBe(6)
    expect(checked.rows.map((r) => [r.id, r.data])).toEqual([
      [1, '{"name":"Kiambu AA"}'],
      ['7', '{}'],
    ])
  })

  it.each<[string, Record<string, unknown>, Record<string, unknown>]>([
    ['a score in range', { sca_score: 86.5 }, { sca_score: 86.5 }],
    ['a score above 100', { sca_score: 860 }, { sca_score: null }],
    [
      'a negative altitude',
      { altitude_min: -5, altitude_max: 1900 },
      { altitude_min: null, altitude_max: 1900 },
    ],
    ['a null score stays null', { sca_score: null }, { sca_score: null }],
  ])('reads %s', (_, data, expected) => {
    const [row] = recordRows([{ id: 1, data }], NOW).rows
    expect(JSON.parse(row.data)).toEqual(expected)
  })
})

describe('lotRows', () => {
  it.each<[string, unknown, number | undefined]>([
    ['a weight as sent', 58.5, 58_500],
    ['no weight', undefined, undefined],
    ['a negative weight', -12, undefined],
    ['an absurd weight', 1e300, undefined],
    ['a weight as text', '12', undefined],
  ])('%s', (_, available, grams) => {
    const { rows } = lotRows([{ lot_id: 11, bean_id: 1, available_kg: available }], NOW)
    expect((JSON.parse(rows[0]?.data ?? '{}') as { weight_balance?: number }).weight_balance).toBe(
      grams,
    )
  })

  it('leaves out a lot without an id and counts it', () => {
    const checked = lotRows([{ lot_id: 11 }, { bean_id: 1 }, { lot_id: { n: 1 } }, 7], NOW)
    expect([checked.rows.map((r) => r.id), checked.skipped]).toEqual([[11], 3])
  })
})
