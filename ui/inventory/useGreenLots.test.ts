import { afterEach, describe, expect, it, vi } from 'vitest'
import { shallowRef } from 'vue'
import { loadConnectionState } from '../cloud/connectionState'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { localIdHash, mirrorGreenLots, useGreenLots } from './useGreenLots'
import type { MirrorRecord } from './useGreenLots'

// The inventory store's lists as the tests set them, and the realtime notices they send.
const fake = vi.hoisted(() => ({
  tables: new Map<string, Set<() => void>>(),
  reconnects: [] as (() => void)[],
  refreshLocal: vi.fn(() => Promise.resolve()),
}))
const mirrorLists = {
  beans: shallowRef<MirrorRecord[]>([]),
  locations: shallowRef<MirrorRecord[]>([]),
  lots: shallowRef<MirrorRecord[]>([]),
}
vi.mock('./useInventory', () => ({
  useInventory: () => ({ ...mirrorLists, refreshLocal: fake.refreshLocal }),
}))
vi.mock('../cloud/useRealtime', () => ({
  useRealtime: () => ({
    onTableChanged(table: string, callback: () => void) {
      const set = fake.tables.get(table) ?? new Set()
      fake.tables.set(table, set)
      set.add(callback)
      return () => set.delete(callback)
    },
    onReconnect(callback: () => void) {
      fake.reconnects.push(callback)
      return () => undefined
    },
    onScheduleChanged: () => () => undefined,
  }),
}))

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

const GREEN = {
  lot_id: 55,
  bean_id: 12,
  lot_number: 'C-55',
  warehouse_location_id: null,
  available_kg: 18.5,
  mirror_local_uuid: 'm-55',
  bean_name: 'Cloud Kenya',
  coffee_code: 'KEN',
  country: 'Kenya',
  process: 'Washed',
  warehouse_location_name: null,
}

async function openLots(mode: 'connected' | 'offline', greens: () => Response) {
  localStorage.clear()
  const settings = { 'connection.mode': mode, 'connection.host': 'acme.kalvetra.com' }
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  installFakeShell({ settings, secrets: { 'cloud.token': 'kalvetra_t0k3n' } })
  const fetch = vi.fn<typeof globalThis.fetch>(() => Promise.resolve(greens()))
  vi.stubGlobal('fetch', fetch)
  fake.tables.clear()
  fake.reconnects.length = 0
  mirrorLists.beans.value = []
  mirrorLists.locations.value = []
  mirrorLists.lots.value = []
  resetStores()
  await useSettings().loadAll()
  await loadConnectionState()
  return { fetch, greens: useGreenLots() }
}

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
})

describe('useGreenLots', () => {
  it('shows the mirror lots with stock, and the cloud list only when there are none', async () => {
    const { greens, fetch } = await openLots('connected', () =>
      Response.json({ data: [GREEN, { ...GREEN, lot_id: 56, mirror_local_uuid: undefined }] }),
    )
    await greens.refresh()
    expect(fetch.mock.calls[0][0]).toBe('https://acme.kalvetra.com/api/bridge/greens')
    expect(greens.lots.value).toEqual([
      { ...GREEN, local_uuid: null },
      { ...GREEN, lot_id: 56, local_uuid: null, mirror_local_uuid: null },
    ])
    mirrorLists.lots.value = [row('lot-1', 41, { weight_balance: 30000 })]
    expect(greens.lots.value.map((lot) => lot.lot_id)).toEqual([41])
    mirrorLists.lots.value = [row('lot-1', 41, { weight_balance: 0 })]
    expect(greens.lots.value.map((lot) => lot.lot_id)).toEqual([55, 56])
  })

  it('offline, with no stock on hand, lists nothing and fetches nothing', async () => {
    const { greens, fetch } = await openLots('offline', () => Response.json({ data: [GREEN] }))
    await greens.refresh()
    expect(greens.lots.value).toEqual([])
    expect(fetch).not.toHaveBeenCalled()
  })

  it('a failed fetch keeps the cloud list; loading shows while it runs', async () => {
    let answer = () => Response.json({ data: [GREEN] })
    const { greens } = await openLots('connected', () => answer())
    await greens.refresh()
    answer = () => new Response('down', { status: 503 })
    const running = greens.refresh()
    expect(greens.isLoading.value).toBe(true)
    await running
    expect(greens.isLoading.value).toBe(false)
    expect(greens.lots.value.map((lot) => lot.lot_id)).toEqual([55])
  })

  it.each([
    ['ext_kalvetra_dry_inventory', 1],
    ['ext_kalvetra_beans', 1],
    ['ext_kalvetra_warehouse_locations', 1],
    ['ext_contacts', 0],
  ])('a change of %s refetches %d time(s) while connected', async (table, fetches) => {
    const { fetch } = await openLots('connected', () => Response.json({ data: [GREEN] }))
    useGreenLots()
    for (const callback of fake.tables.get(table) ?? []) callback()
    await vi.waitFor(() => {
      expect(fetch).toHaveBeenCalledTimes(fetches)
    })
  })

  it('a reconnect refetches; a second user registers nothing twice', async () => {
    const { fetch } = await openLots('connected', () => Response.json({ data: [GREEN] }))
    useGreenLots()
    expect(fake.reconnects).toHaveLength(1)
    for (const callback of fake.reconnects) callback()
    await vi.waitFor(() => {
      expect(fetch).toHaveBeenCalledTimes(1)
    })
  })

  it("reloading the local lots is the inventory store's reload", async () => {
    const { greens } = await openLots('offline', () => Response.json({}))
    fake.refreshLocal.mockClear()
    await greens.reloadLocal()
    expect(fake.refreshLocal).toHaveBeenCalledTimes(1)
  })
})
