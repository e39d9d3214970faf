import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises } from '@vue/test-utils'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { installFakeTenant } from '../testing/fakeTenant'
import type { TenantReply } from '../testing/fakeTenant'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { loadConnectionState } from './connectionState'
import type { TeamMember, TeamOutboxItem } from './useTeam'
import { TEAM_TEXTS, useTeam } from './useTeam'

// The change notices a test sends, by table, and the reconnect notice.
const realtime = vi.hoisted(() => ({
  tables: new Map<string, () => void>(),
  reconnect: [] as (() => void)[],
}))
vi.mock('./useRealtime', () => ({
  useRealtime: () => ({
    onTableChanged: (table: string, callback: () => void) => {
      realtime.tables.set(table, callback)
      return () => realtime.tables.delete(table)
    },
    onReconnect: (callback: () => void) => {
      realtime.reconnect.push(callback)
      return () => realtime.reconnect.splice(realtime.reconnect.indexOf(callback), 1)
    },
  }),
}))

const CONNECTED = LINKED_SETTINGS
const TEAM = '/api/bridge/team'

/** A page start over the given settings (the database and the mirror agree). */
async function startPage(settings: Record<string, string>) {
  localStorage.clear()
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const connected = settings['connection.mode'] === 'connected'
  const shell = installFakeShell({ settings, secrets: connected ? LINKED_SECRETS : {} })
  resetStores()
  await useSettings().loadAll()
  const team = useTeam()
  await loadConnectionState()
  await flushPromises()
  return { shell, team }
}

/** The page restarts over what the previous one stored, with the connection as given. */
function restart(shell: { settings: Map<string, string> }, connection: Record<string, string>) {
  const kept = Object.fromEntries(
    [...shell.settings].filter(([key]) => key === 'team.v2' || key === 'team.outbox.v1'),
  )
  return startPage({ ...kept, ...connection })
}

function storedOutbox(shell: { settings: Map<string, string> }): TeamOutboxItem[] {
  return JSON.parse(shell.settings.get('team.outbox.v1') ?? '[]') as TeamOutboxItem[]
}

function storedMembers(shell: { settings: Map<string, string> }): TeamMember[] {
  return JSON.parse(shell.settings.get('team.v2') ?? '[]') as TeamMember[]
}

function cloudMember(id: number, name: string, extra: Record<string, unknown> = {}) {
  return { id, name, email: `${name.toLowerCase()}@acme.test`, ...extra }
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('team creations', () => {
  it('an offline creation is listed at once, sent on connect and kept through the refresh', async () => {
    const { requests: sent } = installFakeTenant()
    const offline = await startPage({ 'connection.mode': 'offline' })
    const member = await offline.team.create({ name: '  Ana ', email: ' ana@acme.test ' })
    expect(offline.team.active.value).toEqual([
      expect.objectContaining({
        name: 'Ana',
        email: 'ana@acme.test',
        cloud_id: null,
        is_admin: true,
        is_master: false,
        sync_status: 'pending',
      }),
    ])
    expect(sent).toEqual([])

    const uuid = member.brovika_event_uuid
    const tenant = installFakeTenant()
    tenant.on('POST', TEAM, { status: 201, json: { data: cloudMember(7, 'Ana') } })
    tenant.lists.team = [cloudMember(3, 'Ben'), cloudMember(7, 'Ana')]
    const sentOnline = tenant.requests
    const online = await restart(offline.shell, CONNECTED)
    await flushPromises()
    expect(sentOnline.map((s) => `${s.method} ${s.path}`)).toEqual([
      'POST /api/bridge/team',
      'GET /api/bridge/team',
    ])
    expect(sentOnline[0].body).toEqual({
      brovika_event_uuid: uuid,
      name: 'Ana',
      email: 'ana@acme.test',
    })
    expect(online.team.active.value.map((m) => [m.cloud_id, m.name, m.sync_status])).toEqual([
      [3, 'Ben', 'synced'],
      [7, 'Ana', 'synced'],
    ])
    expect(storedOutbox(online.shell)).toEqual([])
    expect(storedMembers(online.shell)).toHaveLength(2)
  })

  it('a users notice that arrives before the creation is answered lists the member once', async () => {
    const tenant = installFakeTenant()
    tenant.lists.team = [cloudMember(3, 'Ben')]
    let answer: (reply: TenantReply) => void = () => {}
    tenant.on('POST', TEAM, () => new Promise<TenantReply>((resolve) => (answer = resolve)))
    const { team, shell } = await startPage(CONNECTED)
    const member = await team.create({ name: 'Ana', email: 'ana@acme.test' })
    await flushPromises()

    // the tenant has stored Ana and tells, while its answer to this page is still on its way
    tenant.lists.team = [cloudMember(3, 'Ben'), cloudMember(7, 'Ana')]
    realtime.tables.get('users')?.()
    await flushPromises()
    answer({ status: 201, json: { data: cloudMember(7, 'Ana', { is_admin: true }) } })
    await flushPromises()

    const listed = team.active.value.map((m) => [m.cloud_id, m.name, m.sync_status])
    expect(listed).toEqual([
      [3, 'Ben', 'synced'],
      [7, 'Ana', 'synced'],
    ])
    expect(team.active.value[1].is_admin).toBe(true)
    expect(storedMembers(shell).map((m) => m.cloud_id)).toEqual([3, 7])
    expect(storedOutbox(shell)).toEqual([])
    // the pending entry is gone, not merely hidden
    expect(team.members.value.some((m) => m.brovika_event_uuid === member.brovika_event_uuid)).toBe(
      false,
    )
  })

  it.each<[string, TenantReply, number]>([
    ['a revoked token', { status: 401 }, 1],
    ['a server down', { status: 503 }, 1],
    ['no network', 'drop', 1],
    ['a refusal of one member', { status: 422, json: { message: 'taken' } }, 3],
  ])('with %s on the first of three creations, %d is sent', async (_, first, posts) => {
    installFakeTenant()
    const offline = await startPage({ 'connection.mode': 'offline' })
    for (const name of ['Ana', 'Ben', 'Cai'])
      await offline.team.create({ name, email: `${name}@x` })

    const tenant = installFakeTenant()
    tenant.lists.team = []
    let posted = 0
    tenant.on('POST', TEAM, ({ body }) => {
      if (posted++ === 0) return first
      const { name } = body as { name: string }
      return { status: 201, json: { data: cloudMember(10 + posted, name) } }
    })
    const sent = tenant.requests
    const online = await restart(offline.shell, CONNECTED)
    await flushPromises()
    expect(sent.filter((s) => s.method === 'POST')).toHaveLength(posts)
    const [ana, ...rest] = online.team.active.value
    expect(ana).toMatchObject({ name: 'Ana', sync_status: 'error' })
    expect(ana.sync_error).toBe(
      first === 'drop' ? 'network_error' : first.status === 401 ? 'invalid_token' : 'server_error',
    )
    const outbox = storedOutbox(online.shell)
    if (posts === 1) {
      // The items never sent keep their attempts and their members stay pending.
      expect(rest.map((m) => m.sync_status)).toEqual(['pending', 'pending'])
      expect(outbox.map((o) => [o.payload.name, o.attempts])).toEqual([
        ['Ana', 1],
        ['Ben', 0],
        ['Cai', 0],
      ])
    } else {
      expect(outbox.map((o) => [o.payload.name, o.attempts])).toEqual([['Ana', 1]])
    }
  })

  it('a creation refused three times is never sent a fourth time, across restarts', async () => {
    installFakeTenant()
    let page = await startPage({ 'connection.mode': 'offline' })
    await page.team.create({ name: 'Ana', email: 'ana@x' })
    let posts = 0
    const tenant = installFakeTenant()
    tenant.lists.team = []
    tenant.on('POST', TEAM, () => {
      posts++
      return { status: 422 }
    })
    for (let run = 0; run < 5; run++) {
      page = await restart(page.shell, CONNECTED)
      await flushPromises()
    }
    expect(posts).toBe(3)
    expect(page.team.active.value).toEqual([
      expect.objectContaining({ name: 'Ana', sync_status: 'error' }),
    ])
    expect(storedOutbox(page.shell)).toEqual([expect.objectContaining({ attempts: 3 })])
  })

  it('a retry sends the same member again with its new details, also past the cap', async () => {
    installFakeTenant()
    const offline = await startPage({ 'connection.mode': 'offline' })
    const { brovika_event_uuid: uuid } = await offline.team.create({ name: 'Ana', email: 'typo@x' })
    offline.shell.settings.set(
      'team.outbox.v1',
      JSON.stringify(storedOutbox(offline.shell).map((o) => ({ ...o, attempts: 3 }))),
    )
    const tenant = installFakeTenant()
    tenant.lists.team = []
    tenant.on('POST', TEAM, () => {
      tenant.lists.team = [cloudMember(9, 'Ana')]
      return { status: 201, json: { data: cloudMember(9, 'Ana') } }
    })
    const sent = tenant.requests
    const online = await restart(offline.shell, CONNECTED)
    await flushPromises()
    expect(sent.filter((s) => s.method === 'POST')).toEqual([])

    await online.team.retry(uuid, { name: 'Ana', email: 'ana@acme.test' })
    await flushPromises()
    expect(sent.filter((s) => s.method === 'POST').map((s) => s.body)).toEqual([
      { brovika_event_uuid: uuid, name: 'Ana', email: 'ana@acme.test' },
    ])
    expect(online.team.active.value).toEqual([
      expect.objectContaining({ cloud_id: 9, brovika_event_uuid: uuid, sync_status: 'synced' }),
    ])
    expect(storedOutbox(online.shell)).toEqual([])
  })

  it('a pending member retried twice offline stays one member with one queued item', async () => {
    installFakeTenant()
    const { shell, team } = await startPage({ 'connection.mode': 'offline' })
    const { brovika_event_uuid: uuid } = await team.create({ name: 'Ana', email: 'a@x' })
    await team.retry(uuid, { name: 'Ana B', email: 'a@x' })
    await team.retry(uuid, { name: 'Ana C', email: 'c@x' })
    expect(team.active.value.map((m) => [m.name, m.email, m.sync_status])).toEqual([
      ['Ana C', 'c@x', 'pending'],
    ])
    expect(storedOutbox(shell)).toEqual([
      {
        brovika_event_uuid: uuid,
        type: 'create',
        payload: { name: 'Ana C', email: 'c@x' },
        attempts: 0,
      },
    ])
  })

  it.each([
    ['a blank name', { name: '   ', email: 'a@x' }],
    ['a blank e-mail', { name: 'Ana', email: '' }],
  ])('%s is refused and nothing is stored', async (_, fields) => {
    const { shell, team } = await startPage({ 'connection.mode': 'offline' })
    await expect(team.create(fields)).rejects.toThrow(TEAM_TEXTS.required)
    expect(team.active.value).toEqual([])
    expect(shell.callsOf('settings_set')).toEqual([])
  })
})

describe('team in the cloud', () => {
  it('lists a member without a suspension time as active', async () => {
    installFakeTenant().lists.team = [
      cloudMember(1, 'Absent'),
      cloudMember(2, 'Null', { suspended_at: null, is_master: true }),
      cloudMember(3, 'Gone', { suspended_at: '2026-05-01T10:00:00Z' }),
    ]
    const { team } = await startPage(CONNECTED)
    expect(team.active.value.map((m) => m.name)).toEqual(['Absent', 'Null'])
    expect(team.suspended.value.map((m) => m.name)).toEqual(['Gone'])
    expect(team.active.value[1]).toMatchObject({ is_master: true, is_admin: false })
  })

  it.each([
    ['a change of the users table', () => realtime.tables.get('users')?.()],
    [
      'a reconnect',
      () => {
        realtime.reconnect.forEach((callback) => {
          callback()
        })
      },
    ],
  ])('%s refreshes while connected only', async (_, notice) => {
    const tenant = installFakeTenant()
    tenant.lists.team = [cloudMember(1, 'Ana')]
    const sent = tenant.requests
    await startPage({ 'connection.mode': 'offline' })
    notice()
    await flushPromises()
    expect(sent).toEqual([])
    const { team } = await startPage(CONNECTED)
    expect(sent).toHaveLength(1)
    tenant.lists.team = [cloudMember(2, 'Ben')]
    notice()
    await flushPromises()
    expect(team.active.value.map((m) => m.name)).toEqual(['Ben'])
  })

  it('a failed refresh keeps the cached list', async () => {
    const cached = JSON.stringify([{ ...cloudMember(1, 'Ana'), cloud_id: 1, suspended_at: null }])
    installFakeTenant().on('GET', TEAM, 'drop')
    const { team } = await startPage({ ...CONNECTED, 'team.v2': cached })
    expect(team.active.value.map((m) => m.name)).toEqual(['Ana'])
  })

  it('offline, edit and suspend are refused without a request', async () => {
    const { requests: sent } = installFakeTenant()
    const { team } = await startPage({ 'connection.mode': 'offline' })
    await expect(team.update(1, { name: 'A', email: 'a@x' })).rejects.toThrow(
      TEAM_TEXTS.editOffline,
    )
    await expect(team.suspend(1)).rejects.toThrow(TEAM_TEXTS.removeOffline)
    expect(sent).toEqual([])
  })

  it('edits and suspends a member, throwing the bridge code on failure', async () => {
    const tenant = installFakeTenant()
    tenant.lists.team = [cloudMember(4, 'Ana')]
    tenant.on('PATCH', /^\/api\/bridge\/team\//, ({ body }) => ({
      status: 200,
      json: { data: { id: 4, ...(body as object) } },
    }))
    const sent = tenant.requests
    const { shell, team } = await startPage(CONNECTED)
    await team.update(4, { name: 'Ana Maria', email: 'am@acme.test' })
    expect(team.active.value).toEqual([
      expect.objectContaining({ brovika_event_uuid: 'cloud-4', name: 'Ana Maria' }),
    ])
    await team.suspend(4)
    expect(team.suspended.value.map((m) => m.name)).toEqual(['Ana Maria'])
    expect(storedMembers(shell)[0].suspended_at).toMatch(/^\d{4}-\d\d-\d\dT/)
    expect(sent.slice(1).map((s) => [s.method, s.path, s.body])).toEqual([
      ['PATCH', '/api/bridge/team/4', { name: 'Ana Maria', email: 'am@acme.test' }],
      ['DELETE', '/api/bridge/team/4', undefined],
    ])
    tenant.on('PATCH', /./, { status: 404 })
    tenant.on('DELETE', /./, { status: 404 })
    await expect(team.update(4, { name: 'X', email: 'x@x' })).rejects.toThrow('server_error')
    await expect(team.suspend(4)).rejects.toThrow('server_error')
  })
})
