import { describe, expect, it } from 'vitest'
import { localIdHash, mirrorGreenLots } from './greenLots'
import type { MirrorRecord } from './greenLots'

// The rule written out with unbounded integers: h = (h × 31 + c) wrapped to signed 32 bits.
function bigIntHash(text: string): number {
  let h = 0n
  for (let i = 0; i < text.length; i++) h = BigInt.asIntN(32, h * 31n + BigInt(text.charCodeAt(i)))
  const value = Number(h)
  return value === 0 ? -1 : -Math.abs(value)
}

describe('localIdHash', () => {
  it.each([
    ['', -1],
    ['a', -97],
    ['\u0000', -1],
    ['polygenelubricants', -2147483648],
    ['ab', -3105],
  ])('"%s" gives %d', (text, id) => {
    expect(localIdHash(text)).toBe(id)
  })

  it.each([
    '7c9e6679-7425-40de-944b-e07fc1f90ae7',
    'f47ac10b-58cc-4372-a567-0e02b2c3d479',
    'Ölmühle ☕ 𝄞',
  ])('%s follows the rule', (text) => {
    expect(localIdHash(text)).toBe(bigIntHash(text))
    expect(localIdHash(text)).toBeLessThan(0)
  })
})

function row(local_uuid: string, id: number | null, data: Record<string, unknown>): MirrorRecord {
  return { local_uuid, id, data }
}

const beans = [
  row('bean-kenya', 12, {
    name: 'Kenya Kiambu',
    batch_prefix: 'KEN',
    country: 'Kenya',
    process: 'Washed',
  }),
  row('bean-local', null, { name: 'Local Gesha', batch_prefix: 7, country: 'Panama' }),
]
const locations = [row('loc-1', 3, { name: 'Bay 3' })]

describe('mirror lots', () => {
  it('joins each lot with stock to its coffee and location, in the store order', () => {
    const lots = [
      row('lot-synced', 41, {
        bean_id: 12,
        lot_number: 'L-41',
        warehouse_location_id: 3,
        weight_balance: 30000,
      }),
      row('lot-unsynced', null, {
        bean_id: 7,
        brovika_local_bean_uuid: 'bean-local',
        lot_number: 18,
        weight_balance: 2500,
      }),
    ]
    expect(mirrorGreenLots(beans, locations, lots)).toEqual([
      {
        lot_id: 41,
        local_uuid: null,
        mirror_local_uuid: 'lot-synced',
        bean_id: 12,
        bean_name: 'Kenya Kiambu',
        coffee_code: 'KEN',
        country: 'Kenya',
        process: 'Washed',
        lot_number: 'L-41',
        available_kg: 30,
        warehouse_location_id: 3,
        warehouse_location_name: 'Bay 3',
      },
      {
        // bean 7 is no cloud bean, so the local bean uuid names it
        lot_id: localIdHash('lot-unsynced'),
        local_uuid: 'lot-unsynced',
        mirror_local_uuid: 'lot-unsynced',
        bean_id: 7,
        bean_name: 'Local Gesha',
        coffee_code: '',
        country: 'Panama',
        process: '',
        lot_number: '',
        available_kg: 2.5,
        warehouse_location_id: null,
        warehouse_location_name: null,
      },
    ])
  })

  it.each([
    ['0', 0],
    ['absent', undefined],
    ['text', '12000'],
    ['negative', -5],
    ['not a number', Number.NaN],
  ])('a lot whose weight is %s is left out', (_, weight) => {
    expect(mirrorGreenLots(beans, locations, [row('lot', 1, { weight_balance: weight })])).toEqual(
      [],
    )
  })

  it('an unsynced lot keeps the same negative id on every computation', () => {
    const lots = [row('3f2b1c4d-0000-4000-8000-000000000001', null, { weight_balance: 1000 })]
    const first = mirrorGreenLots(beans, locations, lots)[0].lot_id
    expect(first).toBeLessThan(0)
    expect(mirrorGreenLots(beans, locations, lots)[0].lot_id).toBe(first)
  })
})
