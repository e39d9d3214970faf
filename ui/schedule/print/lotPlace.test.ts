import { describe, expect, it } from 'vitest'
import { localIdHash } from '../../inventory/useGreenLots'
import type { GreenLot, MirrorRecord } from '../../inventory/useGreenLots'
import { findLotPlace } from './lotPlace'

const LOCAL = '5b0c7a52-6d1e-4c3a-9f00-1c2d3e4f5a6b'

const green = (lot_id: number, lot_number: string, place: string | null): GreenLot => ({
  lot_id,
  local_uuid: null,
  mirror_local_uuid: null,
  bean_id: 1,
  bean_name: 'Kiambu AA',
  coffee_code: 'KIAM',
  country: 'Kenya',
  process: 'Washed',
  lot_number,
  available_kg: 10,
  warehouse_location_id: 4,
  warehouse_location_name: place,
})
const lot = (id: number | null, data: Record<string, unknown>, uuid = `lot-${id}`) =>
  ({ local_uuid: uuid, id, data }) as MirrorRecord
const GREENS = [green(11, ' YK-24-01 ', 'Rack A'), green(12, 'HU-7', null)]
// weighed out to nothing, so no longer among the green lots
const LOTS = [
  lot(21, { lot_number: 'KA-1', warehouse_location_id: 5, weight_balance: 0 }),
  lot(null, { lot_number: 'LOCAL-3', warehouse_location_id: 4 }, LOCAL),
  lot(22, { warehouse_location_id: 99 }),
]
const LOCATIONS = [lot(4, { name: 'Rack A' }), lot(5, { name: 'Cold room' })]

describe('where a batch lot waits', () => {
  it.each<[string, number | null | undefined, ReturnType<typeof findLotPlace>]>([
    ['a green lot by its cloud id', 11, { lotNumber: 'YK-24-01', location: 'Rack A' }],
    ['a green lot without a location', 12, { lotNumber: 'HU-7', location: '' }],
    ['a lot weighed out to nothing', 21, { lotNumber: 'KA-1', location: 'Cold room' }],
    [
      'a local lot by the hash of its uuid',
      localIdHash(LOCAL),
      { lotNumber: 'LOCAL-3', location: 'Rack A' },
    ],
    ['a lot without number, at an unknown place', 22, { lotNumber: '', location: '' }],
    ['a lot nobody knows', 404, null],
    ['a batch without a lot', null, null],
    ['a cloud batch that names none', undefined, null],
  ])('%s', (_, id, expected) => {
    expect(findLotPlace(id, GREENS, LOTS, LOCATIONS)).toEqual(expected)
  })
})
