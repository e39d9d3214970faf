import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { CuppingRow } from '../bridge'
import { useConnection } from '../cloud'
import { useInventory } from '../inventory'
import { createFakeInventory } from '../testing/fakeInventory'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { installFakeTenant } from '../testing/fakeTenant'
import { resetStores } from '../testing/storeResets'
import { computeCuppingTotal, fromCloudCupping, useCuppings } from './useCuppings'
import type { CuppingScores } from './useCuppings'

process.env.TZ = 'America/New_York'
const NOW = Date.UTC(2026, 2, 6, 4, 30)

// The realtime socket, so that a notice reaches the store through the real subscription.
const echo = vi.hoisted(() => ({ listened: new Map<string, (payload: unknown) => void>() }))
vi.mock('laravel-echo', () => ({
  default: class {
    connector = { pusher: { connection: { bind: () => undefined } } }
    private() {
      const channel = {
        listen: (event: string, callback: (payload: unknown) => void) => {
          echo.listened.set(event, callback)
          return channel
        },
      }
      return channel
    }
    disconnect() {
      echo.listened.clear()
    }
  },
}))
vi.mock('pusher-js', () => ({ default: vi.fn() }))

// The realtime client loads when the link comes up: a notice sent before it listens reaches
// nothing, which would prove nothing either way.
async function notice(table: string): Promise<void> {
  const listener = await vi.waitFor(() => {
    const found = echo.listened.get('.extension.data.updated')
    expect(found).toBeDefined()
    return found
  })
  listener?.({ table })
}

const DEFAULTS: CuppingScores = {
  fragrance_aroma: 7.5,
  flavor: 7.5,
  aftertaste: 7.5,
  acidity: 7.5,
  body: 7.5,
  balance: 7.5,
  uniformity: 10,
  clean_cup: 10,
  sweetness: 10,
  overall: 7.5,
  defect_taints: 0,
  defect_faults: 0,
}

describe('the SCA total', () => {
  it.each<[string, Parameters<typeof computeCuppingTotal>[0], number | null]>([
    ['the form at its start', DEFAULTS, 82.5],
    ['one taint and one fault', { ...DEFAULTS, defect_taints: 1, defect_faults: 1 }, 76.5],
    ['overall 8 alone with one fault', { overall: 8, defect_faults: 1 }, 4],
    ['no attribute, even with defects', { defect_taints: 2, defect_faults: 1 }, null],
    [
      'scores in quarters',
      {
        fragrance_aroma: 8.25,
        flavor: 8.5,
        aftertaste: 8.75,
        acidity: 8,
        body: 8,
        balance: 8.25,
        uniformity: 10,
        clean_cup: 10,
        sweetness: 10,
        overall: 8.5,
      },
      88.25,
    ],
    ['a half rounded toward positive infinity', { overall: 1.875, defect_taints: 1 }, -0.12],
    ['null members left out', { ...DEFAULTS, flavor: null, defect_faults: null }, 75],
    // a text field hands over its text: added as numbers, never joined
    ['scores given as text', { flavor: '8', overall: '7.25', defect_taints: '1' }, 13.25],
    ['empty or unreadable text is no score', { flavor: '', body: 'abc', overall: 8 }, 8],
    ['only unreadable text', { flavor: ' ', body: 'x' }, null],
  ])('%s', (_, values, total) => {
    expect(computeCuppingTotal(values)).toBe(total)
  })
})

describe("the tenant's scores", () => {
  it.each<[string, unknown, number | null]>([
    ['a number', 8.5, 8.5],
    ['a decimal text', '8.25', 8.25],
    ['a text with trailing letters', '8.25abc', 8.25],
    ['an unreadable text', 'n/a', null],
    ['true', true, null],
    ['false', false, null],
    ['an empty list', [], null],
    ['a list of one number', [7], null],
    ['an object', { value: 8 }, null],
    ['infinity', Infinity, null],
    ['null', null, null],
  ])('%s', (_, sent, read) => {
    const row = fromCloudCupping({ id: 1, flavor: sent, total_score: sent }, NOW)
    expect([row?.flavor, row?.total_score]).toEqual([read, read])
  })
})

interface Page {
  listed: CuppingRow[]
  refuseUpsert?: string
}

function page({ linked = true } = {}) {
  localStorage.clear()
  const settings: Record<string, string> = linked
    ? { 'connection.mode': 'connected', 'connection.host': 'roastery.test' }
    : {}
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const state: Page = { listed: [] }
  // The outbox the native side keeps, which a local cupping joins.
  const db = createFakeInventory()
  const shell = installFakeShell({
    settings,
    secrets: linked ? { 'cloud.token': 'kalvetra_Token123' } : {},
    commands: {
      ...db.commands,
      cuppings_list: () => state.listed,
      cuppings_upsert: () => (state.refuseUpsert ? nativeError(state.refuseUpsert) : null),
      cuppings_create_local: (a) => ({
        local_uuid: 'cup-1',
        brovika_event_uuid: db.queue('cupping.upsert', a.outboxPayload, 'cup-1').event_uuid,
      }),
    },
  })
  const tenant = installFakeTenant()
  resetStores()
  return { state, shell, tenant, db }
}

async function started(options?: { linked?: boolean }) {
  const made = page(options)
  useConnection()
  const store = useCuppings()
  await flushPromises()
  const pulls = () => made.tenant.requests.filter((r) => r.path === '/api/bridge/cuppings').length
  return { ...made, store, pulls }
}

function cupping(change: Partial<CuppingRow> = {}): CuppingRow {
  return {
    local_uuid: 'l1',
    id: 1,
    brovika_event_uuid: null,
    roast_schedule_id: 812,
    schedule_local_uuid: null,
    bean_id: null,
    cupper_user_id: null,
    coffee_name_snapshot: 'Kiambu AA',
    cupper_name_snapshot: null,
    roast_label_snapshot: null,
    cupping_date: '2026-03-05',
    brew_method: null,
    fragrance_aroma: 8,
    flavor: 8,
    aftertaste: 8,
    acidity: 8,
    body: 8,
    balance: 8,
    uniformity: 10,
    clean_cup: 10,
    sweetness: 10,
    overall: 8,
    total_score: 86,
    defect_taints: 0,
    defect_faults: 0,
    notes: null,
    flavor_descriptors: null,
    sync_status: 'synced',
    created_at: 1,
    updated_at: 1,
    deleted_at: null,
    ...change,
  }
}

beforeEach(() => {
  vi.useFakeTimers({ now: NOW, toFake: ['Date'] })
  vi.spyOn(console, 'info').mockImplementation(() => undefined)
})
afterEach(() => {
  vi.useRealTimers()
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('reading one cupping of the tenant', () => {
  it.each<[string, unknown, Record<string, unknown> | null]>([
    ['not an object', 'cupping', null],
    ['no id', { total_score: 82 }, null],
    ['an id as text', { id: '31' }, null],
    ['a fractional schedule id', { id: 31, roast_schedule_id: 8.5 }, null],
    ['a coffee name of another type', { id: 31, coffee_name_snapshot: { en: 'x' } }, null],
    ['notes of another type', { id: 31, notes: 42 }, null],
    [
      'scores outside their scale as missing',
      { id: 31, flavor: 11, acidity: -1, total_score: 1e300 },
      { flavor: null, acidity: null, total_score: null },
    ],
    [
      'a negative defect count as missing',
      { id: 31, defect_taints: -2, defect_faults: '1' },
      { defect_taints: null, defect_faults: 1 },
    ],
    [
      'scores in scale as sent',
      { id: 31, flavor: '8.75', total_score: 100 },
      { flavor: 8.75, total_score: 100 },
    ],
  ])('%s', (_, element, expected) => {
    const row = fromCloudCupping(element, NOW)
    if (expected === null) expect(row).toBeNull()
    else expect(row).toEqual(expect.objectContaining(expected))
  })
})

describe('the pull', () => {
  it('reads decimals sent as text, dates the rows the tenant left undated, and reloads', async () => {
    const made = page()
    const at = '2026-03-05T09:30:00Z'
    made.tenant.lists.cuppings = [
      {
        id: 31,
        roast_schedule_id: 812,
        cupping_date: '2026-03-05',
        fragrance_aroma: '8.25',
        flavor: 'n/a',
        acidity: 8.5,
        total_score: '82.25abc',
        defect_taints: 1,
        notes: 'Bright',
        flavor_descriptors: ['Lemongrass', 'Black tea'],
        created_at: at,
        updated_at: at,
        deleted_at: null,
      },
      { id: 32, updated_at: 1_700_000_000_000, deleted_at: 'last tuesday' },
      { id: 33, created_at: at, updated_at: at, deleted_at: 0 },
      { id: 34, created_at: at, updated_at: at, deleted_at: '2026-03-06T00:00:00Z' },
    ]
    made.state.listed = [cupping({ id: 31 })]
    useConnection()
    const store = useCuppings()
    await flushPromises()

    const [{ rows }] = made.shell.callsOf('cuppings_upsert') as [{ rows: unknown[] }]
    expect(rows[0]).toEqual({
      id: 31,
      roast_schedule_id: 812,
      bean_id: undefined,
      cupper_user_id: undefined,
      coffee_name_snapshot: undefined,
      cupper_name_snapshot: undefined,
      roast_label_snapshot: undefined,
      cupping_date: '2026-03-05',
      brew_method: undefined,
      fragrance_aroma: 8.25,
      flavor: null,
      aftertaste: null,
      acidity: 8.5,
      body: null,
      balance: null,
      uniformity: null,
      clean_cup: null,
      sweetness: null,
      overall: null,
      total_score: 82.25,
      defect_taints: 1,
      defect_faults: undefined,
      notes: 'Bright',
      flavor_descriptors: ['Lemongrass', 'Black tea'],
      created_at: Date.parse(at),
      updated_at: Date.parse(at),
      deleted_at: null,
    })
    // no created_at and a number for updated_at: the pull's time; an unreadable deletion hides
    expect(rows.slice(1)).toEqual([
      expect.objectContaining({
        id: 32,
        created_at: NOW,
        updated_at: NOW,
        deleted_at: NOW,
        flavor_descriptors: null,
      }),
      expect.objectContaining({ id: 33, deleted_at: null }),
      expect.objectContaining({ id: 34, deleted_at: Date.parse('2026-03-06T00:00:00Z') }),
    ])
    // The JSON bridge drops the undefined members: what the upsert reads is absent.
    expect(Object.keys(JSON.parse(JSON.stringify(rows[0])) as object)).not.toContain('bean_id')
    expect(store.cuppings.value.map((c) => c.id)).toEqual([31])
    expect([store.lastSyncAt.value, store.syncError.value, store.isLoading.value]).toEqual([
      NOW,
      null,
      false,
    ])
  })

  it.each<[string, (m: ReturnType<typeof page>) => void, string | null, number]>([
    [
      'an unauthorised request writes nothing and is no error',
      (m) => {
        m.tenant.on('GET', '/api/bridge/cuppings', { status: 401, json: { message: 'no' } })
      },
      null,
      0,
    ],
    [
      'a refused batch shows the refusal',
      (m) => {
        m.tenant.lists.cuppings = [{ id: '31', created_at: null }]
        m.state.refuseUpsert =
          'invalid args `rows` for command `cuppings_upsert`: invalid type: string "31", expected i64'
      },
      'invalid args `rows` for command `cuppings_upsert`: invalid type: string "31", expected i64',
      1,
    ],
    [
      'a reply whose data is not a list',
      (m) => {
        m.tenant.on('GET', '/api/bridge/cuppings', { status: 200, json: { data: { id: 1 } } })
      },
      'the cupping list is not an array',
      0,
    ],
  ])('%s', async (_, arrange, error, upserts) => {
    const made = page()
    arrange(made)
    made.state.listed = [cupping()]
    useConnection()
    const store = useCuppings()
    await flushPromises()
    expect(made.tenant.requests.map((r) => r.path)).toContain('/api/bridge/cuppings')
    expect(made.shell.callsOf('cuppings_upsert')).toHaveLength(upserts)
    expect([store.syncError.value, store.lastSyncAt.value, store.isLoading.value]).toEqual([
      error,
      null,
      false,
    ])
    // the list the start loaded stays
    expect(store.cuppings.value.map((c) => c.local_uuid)).toEqual(['l1'])
  })

  it('a later pull clears the error of the last one', async () => {
    const { state, store, tenant } = await started()
    tenant.lists.cuppings = [{ id: 31 }]
    state.refuseUpsert = 'inserting cupping'
    await store.refresh()
    expect(store.syncError.value).toBe('inserting cupping')
    state.refuseUpsert = undefined
    await store.refresh()
    expect([store.syncError.value, store.lastSyncAt.value]).toEqual([null, NOW])
  })

  it('while not linked, refresh only reloads the list', async () => {
    const { shell, tenant, store, state } = await started({ linked: false })
    state.listed = [cupping()]
    await store.refresh()
    expect(tenant.requests).toEqual([])
    expect(shell.callsOf('cuppings_upsert')).toEqual([])
    expect(store.cuppings.value).toHaveLength(1)
  })

  it('pulls on each notice of the cuppings table and on no other', async () => {
    const { pulls, store } = await started()
    // A notice during a pull only asks for one more after it: the first must be over before the
    // other tables' notices can show that they ask for none.
    const settled = async (count: number) => {
      await vi.waitFor(() => {
        expect(pulls()).toBe(count)
        expect(store.isLoading.value).toBe(false)
      })
      await flushPromises()
    }
    await settled(1)
    await notice('ext_kalvetra_roast_profiles')
    await notice('ext_kalvetra_beans')
    await flushPromises()
    expect(pulls()).toBe(1)
    await notice('ext_kalvetra_cuppings')
    await settled(2)
  })
})

describe('creating a cupping', () => {
  it('stores all 24 members with the total and queues the 22 of the payload, starting no pass', async () => {
    const { shell, store, state, tenant } = await started({ linked: true })
    const requestsBefore = tenant.requests.length
    state.listed = [cupping({ local_uuid: 'cup-1', id: null })]
    const uuid = await store.create({
      roast_schedule_id: 812,
      coffee_name_snapshot: 'Kiambu AA',
      roast_label_snapshot: 'B-2026-014',
      cupping_date: '2026-03-05',
      brew_method: 'v60',
      ...DEFAULTS,
      fragrance_aroma: 8.25,
      defect_taints: 1,
      notes: 'Bright',
      flavor_descriptors: ['Lemongrass', 'Black tea'],
    })
    expect(uuid).toBe('cup-1')
    const [{ input, outboxPayload }] = shell.callsOf('cuppings_create_local') as [
      { input: Record<string, unknown>; outboxPayload: string },
    ]
    expect(Object.entries(input)).toEqual([
      ['roast_schedule_id', 812],
      ['schedule_local_uuid', null],
      ['bean_id', null],
      ['cupper_user_id', null],
      ['coffee_name_snapshot', 'Kiambu AA'],
      ['cupper_name_snapshot', null],
      ['roast_label_snapshot', 'B-2026-014'],
      ['cupping_date', '2026-03-05'],
      ['brew_method', 'v60'],
      ['fragrance_aroma', 8.25],
      ['flavor', 7.5],
      ['aftertaste', 7.5],
      ['acidity', 7.5],
      ['body', 7.5],
      ['balance', 7.5],
      ['uniformity', 10],
      ['clean_cup', 10],
      ['sweetness', 10],
      ['overall', 7.5],
      ['total_score', 81.25],
      ['defect_taints', 1],
      ['defect_faults', 0],
      ['notes', 'Bright'],
      ['flavor_descriptors', '["Lemongrass","Black tea"]'],
    ])
    expect(outboxPayload).toBe(
      '{"roast_schedule_id":812,"bean_id":null,"cupper_user_id":null,' +
        '"coffee_name_snapshot":"Kiambu AA","cupper_name_snapshot":null,' +
        '"roast_label_snapshot":"B-2026-014","cupping_date":"2026-03-05","brew_method":"v60",' +
        '"fragrance_aroma":8.25,"flavor":7.5,"aftertaste":7.5,"acidity":7.5,"body":7.5,' +
        '"balance":7.5,"uniformity":10,"clean_cup":10,"sweetness":10,"overall":7.5,' +
        '"defect_taints":1,"defect_faults":0,"notes":"Bright",' +
        '"flavor_descriptors":["Lemongrass","Black tea"]}',
    )
    // reloaded at once; nothing sent
    expect(store.cuppings.value.map((c) => c.local_uuid)).toEqual(['cup-1'])
    await flushPromises()
    expect(tenant.requests.length).toBe(requestsBefore)
  })

  it('shows its queued event in the outbox list the sync pill reads at once, and sends nothing', async () => {
    const { store, tenant } = await started({ linked: true })
    const outbox = useInventory().outbox
    await flushPromises()
    const requestsBefore = tenant.requests.length
    await store.create({ overall: 8 })
    expect(outbox.value.map((e) => [e.event_type, e.local_uuid])).toEqual([
      ['cupping.upsert', 'cup-1'],
    ])
    await flushPromises()
    expect(tenant.requests.length).toBe(requestsBefore)
  })

  it('sends empty notes as they are and missing descriptors as null in both', async () => {
    const { shell, store } = await started()
    await store.create({ overall: 8, notes: '' })
    const [{ input, outboxPayload }] = shell.callsOf('cuppings_create_local') as [
      { input: Record<string, unknown>; outboxPayload: string },
    ]
    const payload = JSON.parse(outboxPayload) as Record<string, unknown>
    expect([input.notes, payload.notes]).toEqual(['', ''])
    expect([input.flavor_descriptors, payload.flavor_descriptors]).toEqual([null, null])
    expect([input.total_score, input.defect_taints, payload.defect_taints]).toEqual([8, null, null])
    expect(Object.keys(payload)).not.toContain('total_score')
  })
})
