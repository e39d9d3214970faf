import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import type { CoffeeProfileRow } from '../bridge'
import { loadConnectionState } from '../cloud/connectionState'
import { useInventory } from '../inventory'
import { CHART_COLOR_DEFAULTS } from '../charts/useChartColors'
import { chartXMax, eventDots, eventMarkers, storedEvents } from '../charts/eventMarkers'
import { createFakeInventory } from '../testing/fakeInventory'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { resetStores } from '../testing/storeResets'
import CoffeeProfilesView from './CoffeeProfilesView.vue'
import { profileCurve } from './profileCurve'
import { filterProfiles, timeText, toProfileViewRow } from './profileRows'
import { fromCloudProfile, useCoffeeProfiles } from './useCoffeeProfiles'

const NOW = 1_760_000_000_000

describe('a pulled profile', () => {
  it.each([
    ['is_active missing: archived', {}, 'is_active', false],
    ['is_active the text 0: active', { is_active: '0' }, 'is_active', true],
    [
      'a temperature as text',
      { target_charge_temperature: '205.5' },
      'target_charge_temperature',
      205.5,
    ],
    [
      'a temperature not a number',
      { target_charge_temperature: 'n/a' },
      'target_charge_temperature',
      null,
    ],
    ['created_at missing: now', {}, 'created_at', NOW],
    [
      'an ISO deleted_at',
      { deleted_at: '2026-03-05T09:30:00Z' },
      'deleted_at',
      Date.parse('2026-03-05T09:30:00Z'),
    ],
    ['deleted_at empty: live', { deleted_at: '' }, 'deleted_at', null],
    ['a curve missing: null', {}, 'curve_points', null],
  ])('%s', (_, change, key, value) => {
    const row = fromCloudProfile({ id: 4, name: 'P', ...change }, NOW) as unknown as Record<
      string,
      unknown
    >
    expect(row[key]).toEqual(value)
  })

  it('keeps the event uuid and integer targets absent when absent, rounded when given', () => {
    expect(Object.keys(fromCloudProfile({ id: 4, name: 'P' }, NOW) ?? {})).not.toContain(
      'brovika_event_uuid',
    )
    const row = fromCloudProfile(
      { id: 4, name: 'P', brovika_event_uuid: 'ev', target_agtron_whole: 61.5 },
      NOW,
    )
    expect([row?.brovika_event_uuid, row?.target_agtron_whole]).toEqual(['ev', 62])
  })
})

function profile(change: Partial<CoffeeProfileRow> = {}): CoffeeProfileRow {
  return {
    local_uuid: 'p1',
    id: null,
    brovika_event_uuid: null,
    name: 'Ethiopia natural',
    description: null,
    is_active: true,
    default_green_weight: null,
    target_charge_temperature: 205,
    target_drop_temperature: null,
    target_development_time_seconds: 95,
    target_first_crack_time_seconds: null,
    target_loss_percent: null,
    target_agtron_whole: null,
    target_agtron_ground: null,
    compatible_roaster_ids: null,
    curve_points: null,
    machine_settings: null,
    sync_status: 'synced',
    created_at: 1,
    updated_at: 1,
    deleted_at: null,
    ...change,
  }
}

describe('the store', () => {
  afterEach(() => {
    removeFakeShell()
    vi.unstubAllGlobals()
    localStorage.clear()
  })

  async function connectedStore(
    commands: Record<string, (a: Record<string, unknown>) => unknown>,
    body: unknown,
  ) {
    const settings = { 'connection.mode': 'connected', 'connection.host': 'acme.kalvetra.com' }
    for (const [key, value] of Object.entries(settings))
      localStorage.setItem('brovika.' + key, value)
    const shell = installFakeShell({ settings, secrets: { 'cloud.token': 'tok' }, commands })
    const fetch = vi.fn(() => Promise.resolve(new Response(JSON.stringify(body), { status: 200 })))
    vi.stubGlobal('fetch', fetch)
    resetStores()
    await loadConnectionState()
    return { shell, fetch, store: useCoffeeProfiles() }
  }

  it('a refused batch keeps the list and reports the refusal; a good pull upserts and reloads', async () => {
    let listed = [profile()]
    let refuse = true
    const { store, shell } = await connectedStore(
      {
        coffee_profiles_list: () => listed,
        coffee_profiles_upsert: () =>
          refuse
            ? nativeError(
                'invalid args `rows` for command `coffee_profiles_upsert`: missing field `name`',
              )
            : null,
      },
      { data: [{ id: 9, name: 'Kenya', created_at: '2026-01-01T00:00:00Z' }] },
    )
    await vi.waitFor(() => {
      expect(store.syncError.value).toContain('missing field `name`')
    })
    expect(store.profiles.value.map((p) => p.local_uuid)).toEqual(['p1'])
    expect(store.lastSyncAt.value).toBeNull()
    refuse = false
    listed = [profile(), profile({ local_uuid: 'p2', id: 9 })]
    await store.refresh()
    expect(store.syncError.value).toBeNull()
    expect(store.lastSyncAt.value).not.toBeNull()
    expect(store.profiles.value).toHaveLength(2)
    expect(shell.callsOf('coffee_profiles_upsert').at(-1)).toEqual({
      rows: [expect.objectContaining({ id: 9, created_at: Date.parse('2026-01-01T00:00:00Z') })],
    })
  })

  it.each([
    [512.7, 513],
    [512.5, 513],
    [-0.5, -1],
    [480, 480],
    [null, null],
  ])(
    'create rounds the integer target %s to %s in both the row and the payload',
    async (given, sent) => {
      const { store, shell } = await connectedStore(
        {
          coffee_profiles_list: () => [],
          coffee_profiles_create_local: () => ({ local_uuid: 'new', brovika_event_uuid: 'ev' }),
        },
        { data: [] },
      )
      const uuid = await store.create({
        name: 'Kenya profile',
        target_first_crack_time_seconds: given,
        target_development_time_seconds: given,
        target_agtron_whole: given,
        target_agtron_ground: given,
        target_loss_percent: 14.25,
        curve_points: { samples: [{ t: 0, bt: 200 }], setpoints: [], events: [] },
      })
      expect(uuid).toBe('new')
      const [{ input, outboxPayload }] = shell.callsOf('coffee_profiles_create_local') as [
        { input: Record<string, unknown>; outboxPayload: string },
      ]
      const payload = JSON.parse(outboxPayload) as Record<string, unknown>
      for (const key of [
        'target_first_crack_time_seconds',
        'target_development_time_seconds',
        'target_agtron_whole',
        'target_agtron_ground',
      ]) {
        expect([input[key], payload[key]]).toEqual([sent, sent])
      }
      // reals pass as given; the curve is text in the row and the object itself in the payload
      expect([input.target_loss_percent, payload.target_loss_percent]).toEqual([14.25, 14.25])
      expect(input.curve_points).toBe('{"samples":[{"t":0,"bt":200}],"setpoints":[],"events":[]}')
      expect(payload.curve_points).toEqual({
        samples: [{ t: 0, bt: 200 }],
        setpoints: [],
        events: [],
      })
      expect([input.is_active, Object.keys(payload)]).toEqual([true, Object.keys(input)])
    },
  )

  it('create shows its queued event in the outbox list the sync pill reads at once', async () => {
    // The outbox the native side keeps, which a local profile joins.
    const db = createFakeInventory()
    const { store } = await connectedStore(
      {
        ...db.commands,
        coffee_profiles_list: () => [],
        coffee_profiles_create_local: (a) => ({
          local_uuid: 'new',
          brovika_event_uuid: db.queue('coffee_profile.upsert', a.outboxPayload, 'new').event_uuid,
        }),
      },
      { data: [] },
    )
    const outbox = useInventory().outbox
    await flushPromises()
    expect(outbox.value).toEqual([])
    await store.create({ name: 'Kenya profile' })
    expect(outbox.value.map((e) => [e.event_type, e.local_uuid])).toEqual([
      ['coffee_profile.upsert', 'new'],
    ])
  })
})

describe('the profiles table', () => {
  const rows = [
    profile({ local_uuid: 'a', name: 'Ethiopia natural', created_at: 3 }),
    profile({
      local_uuid: 'b',
      name: 'Brazil',
      description: 'Washed',
      created_at: 1,
      is_active: false,
    }),
    profile({ local_uuid: 'c', name: 'colombia', created_at: 2 }),
  ].map(toProfileViewRow)
  it.each([
    ['eth matches the name', { search: 'eth' }, ['a']],
    ['washed matches the description', { search: 'washed' }, ['b']],
    ['archived only', { status: 'archived' as const }, ['b']],
    ['newest first by default', {}, ['a', 'c', 'b']],
    ['name A–Z', { sort: 'name' as const }, ['b', 'c', 'a']],
  ])('%s', (_, change, ids) => {
    expect(
      filterProfiles(rows, { search: '', status: null, sort: null, ...change }).map((r) => r.id),
    ).toEqual(ids)
  })

  it.each([
    [95, '1:35'],
    [512.7, '8:32'],
    [null, '—'],
  ])('time %s shows %s', (seconds, text) => {
    expect(timeText(seconds)).toBe(text)
  })
})

describe('a profile curve in its detail', () => {
  const samples = Array.from({ length: 301 }, (_, i) => ({ t: i * 2, bt: 100 + i }))
  const doc = JSON.stringify({
    samples,
    events: [
      { type: 'charge', time_seconds: 0 },
      { type: 'drop', time_seconds: 600 },
    ],
  })

  it('markers and dots at charge and drop on a 780 s axis', () => {
    const parsed = profileCurve(doc)
    if (!parsed) throw new Error('the curve was not read')
    const { curve, events } = parsed
    expect(chartXMax(curve.timex)).toBe(780)
    expect(eventMarkers(events, CHART_COLOR_DEFAULTS).map((m) => m.label)).toEqual([
      'CHARGE · 0:00',
      'DROP · 10:00',
    ])
    expect(eventDots(events, curve.timex, curve.bt, CHART_COLOR_DEFAULTS)).toEqual([
      { x: 0, y: 100, label: 'CHARGE 0:00', color: '#5fd97e' },
      { x: 600, y: 400, label: 'DROP 10:00', color: '#ff4d5e' },
    ])
  })

  it.each([
    ['a bare array', JSON.stringify(samples)],
    ['not JSON', '{samples'],
    ['no samples', '{"points":[{"t":0,"bt":1},{"t":1,"bt":2}]}'],
    ['null', null],
  ])('%s has no curve', (_, text) => {
    expect(profileCurve(text)).toBeNull()
  })

  it.each([
    ['secondCrackEnd', '2C end', '#f472b6'],
    ['roasterTweak', 'roasterTweak', '#5fd97e'],
  ])('event %s is labelled %s', (type, label, color) => {
    const [marker] = eventMarkers(storedEvents([{ type, time_seconds: 61 }]), CHART_COLOR_DEFAULTS)
    expect(marker).toEqual({ at: 61, label: `${label} · 1:01`, color })
  })
})

describe('CoffeeProfilesView', () => {
  afterEach(() => {
    unmountAll()
    removeFakeShell()
  })

  it('51 profiles make two pages; a search returns to page 1; an empty store says so', async () => {
    const list = Array.from({ length: 51 }, (_, i) =>
      profile({
        local_uuid: `p${i}`,
        name: `Profile ${i}`,
        created_at: i,
        sync_status: i ? 'synced' : 'pending_push',
      }),
    )
    const { wrapper } = await mountWithPage(CoffeeProfilesView, {
      shell: { commands: { coffee_profiles_list: () => list } },
    })
    const range = () => wrapper.find('[data-testid="pager-range"]')
    expect(range().text()).toBe('1–50 of 51')
    await wrapper.find('[data-testid="pager-next"]').trigger('click')
    expect(range().text()).toBe('51–51 of 51')
    expect(wrapper.find('[data-test="profiles-pending"]').text()).toBe('Pending sync')
    await wrapper.find('[data-test="profiles-search"] input').setValue('profile')
    expect(range().text()).toBe('1–50 of 51')
    unmountAll()
    const empty = await mountWithPage(CoffeeProfilesView, {
      shell: { commands: { coffee_profiles_list: () => [] } },
    })
    expect(empty.wrapper.find('[data-test="profiles-empty"]').text()).toBe(
      'No saved profiles. Complete a roast and save it as a profile.',
    )
  })
})
