import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useSettings } from '../settings/useSettings'
import type { FakeShellOptions } from '../testing/fakeShell'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { loadConnectionState } from './connectionState'
import { useConnection } from './useConnection'

const UUID = '0d3c6f0a-8a47-4d0e-9b54-2f1e0c9a7b11'
const CONNECTED = {
  'connection.mode': 'connected',
  'connection.host': 'old.kalvetra.com',
  'connection.tenantName': 'Old Roasters',
  'device.instance_uuid': UUID,
}

// The stores are module singletons that load once, so every case starts a fresh page.
async function startPage(options: FakeShellOptions | null) {
  const shell = options ? installFakeShell(options) : null
  resetStores()
  const settings = useSettings()
  await settings.loadAll()
  const connection = useConnection()
  const loaded = loadConnectionState()
  return { shell, settings, connection, loaded }
}

function stubFetch(answer: () => Response | Promise<Response>) {
  const fetch = vi.fn<typeof globalThis.fetch>(() => Promise.resolve(answer()))
  vi.stubGlobal('fetch', fetch)
  return fetch
}

function snapshot(connection: Awaited<ReturnType<typeof startPage>>['connection']) {
  return {
    host: connection.host.value,
    token: connection.token.value,
    tenantName: connection.tenantName.value,
    isConnected: connection.isConnected.value,
    isOffline: connection.isOffline.value,
    isAuth: connection.isAuth.value,
  }
}

let errors: ReturnType<typeof vi.spyOn>

beforeEach(() => {
  localStorage.clear()
  errors = vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

function everythingLogged(): string {
  return JSON.stringify(errors.mock.calls)
}

describe('connect', () => {
  it.each([
    ['the tenant name', { tenant: { name: 'Acme Roasters', language: 'de' } }, 'Acme Roasters'],
    ['no tenant member', {}, ''],
  ])(
    'links to the tenant and keeps the token only in protected storage (reply with %s)',
    async (_, reply, name) => {
      const { shell, connection, loaded } = await startPage({
        settings: { 'device.instance_uuid': UUID },
      })
      await loaded
      const fetch = stubFetch(() => Response.json(reply))

      const result = await connection.connect(' kalvetra://kalvetra_abc123@127.0.0.1:43210/ ')

      expect(result).toEqual({ ok: true })
      expect(snapshot(connection)).toEqual({
        host: '127.0.0.1:43210',
        token: 'kalvetra_abc123',
        tenantName: name,
        isConnected: true,
        isOffline: false,
        isAuth: false,
      })
      expect(fetch).toHaveBeenCalledOnce()
      expect(fetch.mock.calls[0][0]).toBe('http://127.0.0.1:43210/api/bridge/hello')
      expect(fetch.mock.calls[0][1]?.body).toBe(JSON.stringify({ instance_uuid: UUID }))
      expect(shell?.secrets.get('cloud.token')).toBe('kalvetra_abc123')
      expect(Object.fromEntries(shell?.settings ?? [])).toEqual({
        'device.instance_uuid': UUID,
        'connection.mode': 'connected',
        'connection.host': '127.0.0.1:43210',
        'connection.tenantName': name,
      })
      const mirror = Object.keys(localStorage).map((key) => [key, localStorage.getItem(key)])
      expect(JSON.stringify(mirror)).not.toContain('kalvetra_abc123')
    },
  )

  it.each([
    [
      'the tenant refuses the handshake',
      () => Response.json({ error: 'forbidden' }, { status: 403 }),
      'handshake_failed',
    ],
    ['the tenant answers without JSON', () => new Response('<html></html>'), 'handshake_failed'],
    [
      'the tenant is unreachable',
      () => Promise.reject(new TypeError('Could not connect to server')),
      'network_error',
    ],
    [
      'the token is refused',
      () => Response.json({ message: 'revoked' }, { status: 401 }),
      'token_revoked',
    ],
  ])('reports when %s and leaves the connection as it was', async (_, answer, reason) => {
    const { shell, connection, loaded } = await startPage({
      settings: CONNECTED,
      secrets: { 'cloud.token': 'kalvetra_old' },
    })
    await loaded
    const before = snapshot(connection)
    stubFetch(answer)

    const result = await connection.connect('kalvetra://kalvetra_new@acme.kalvetra.com')

    expect(result).toEqual({ ok: false, reason })
    expect(before.isConnected).toBe(true)
    expect(snapshot(connection)).toEqual(before)
    expect(Object.fromEntries(shell?.settings ?? [])).toEqual(CONNECTED)
    expect(shell?.secrets.get('cloud.token')).toBe('kalvetra_old')
  })

  it('refuses a text that is not a connection string without calling anyone', async () => {
    const { connection, loaded } = await startPage({ settings: CONNECTED })
    await loaded
    const fetch = stubFetch(() => Response.json({}))

    expect(await connection.connect('https://acme.kalvetra.com')).toEqual({
      ok: false,
      reason: 'invalid_uri',
    })
    expect(fetch).not.toHaveBeenCalled()
  })

  it('keeps the connection for this run when protected storage refuses the token', async () => {
    const { shell, connection, loaded } = await startPage({
      settings: { 'device.instance_uuid': UUID },
    })
    await loaded
    if (!shell) throw new Error('the test runs inside the shell')
    shell.fail.secretSet = true
    stubFetch(() => Response.json({ tenant: { name: 'Acme' } }))

    expect(await connection.connect('kalvetra://kalvetra_abc123@acme.kalvetra.com')).toEqual({
      ok: true,
    })

    expect(connection.isConnected.value).toBe(true)
    expect(connection.token.value).toBe('kalvetra_abc123')
    expect(shell.secrets.size).toBe(0)
    expect([...shell.settings.values()]).not.toContain('kalvetra_abc123')
    expect(everythingLogged()).toContain('[useConnection]')
    expect(everythingLogged()).not.toContain('kalvetra_abc123')
  })
})

describe('loading the state', () => {
  it('moves a token kept in the settings into protected storage and only then empties the setting', async () => {
    const { shell, connection, settings, loaded } = await startPage({
      settings: { ...CONNECTED, 'connection.token': 'kalvetra_legacy' },
    })
    expect(connection.isConnected.value).toBe(false)

    await loaded

    expect(connection.isConnected.value).toBe(true)
    expect(connection.token.value).toBe('kalvetra_legacy')
    expect(shell?.secrets.get('cloud.token')).toBe('kalvetra_legacy')
    expect(settings.get('connection.token')).toBe('')
    expect(shell?.settings.get('connection.token')).toBe('')
    expect(localStorage.getItem('brovika.connection.token')).toBe('')
    const order = shell?.invoke.mock.calls.map(([cmd]) => cmd)
    expect(order?.indexOf('plugin:credentials|set')).toBeLessThan(
      order?.indexOf('settings_set') ?? -1,
    )
  })

  it.each([
    ['refuses to store it', 'secretSet' as const],
    ['cannot be read', 'secretGet' as const],
  ])(
    'uses the older token but keeps it in the settings when protected storage %s',
    async (_, failing) => {
      const shell = installFakeShell({
        settings: { ...CONNECTED, 'connection.token': 'kalvetra_legacy' },
      })
      shell.fail[failing] = true
      resetStores()
      await useSettings().loadAll()
      const connection = useConnection()

      await loadConnectionState()

      expect(connection.isConnected.value).toBe(true)
      expect(connection.token.value).toBe('kalvetra_legacy')
      expect(shell.settings.get('connection.token')).toBe('kalvetra_legacy')
      expect(shell.secrets.size).toBe(0)
      expect(everythingLogged()).toContain('[useConnection]')
      expect(everythingLogged()).not.toContain('kalvetra_legacy')
    },
  )

  it('takes the token from protected storage', async () => {
    const { connection, loaded } = await startPage({
      settings: CONNECTED,
      secrets: { 'cloud.token': 'kalvetra_saved' },
    })
    await loaded

    expect(snapshot(connection)).toEqual({
      host: 'old.kalvetra.com',
      token: 'kalvetra_saved',
      tenantName: 'Old Roasters',
      isConnected: true,
      isOffline: false,
      isAuth: false,
    })
  })

  it('reads an unknown stored mode as not linked', async () => {
    const { connection, loaded } = await startPage({ settings: { 'connection.mode': 'online' } })
    await loaded

    expect(connection.isAuth.value).toBe(true)
  })

  it('outside the shell has no token, not even one left in the settings mirror', async () => {
    localStorage.setItem('brovika.connection.mode', 'connected')
    localStorage.setItem('brovika.connection.host', 'acme.kalvetra.com')
    localStorage.setItem('brovika.connection.token', 'kalvetra_legacy')
    const { connection, loaded } = await startPage(null)
    await loaded

    expect(connection.host.value).toBe('acme.kalvetra.com')
    expect(connection.token.value).toBe('')
    expect(localStorage.getItem('brovika.connection.token')).toBe('kalvetra_legacy')
  })
})

describe('goOffline and signOut', () => {
  it('going offline while the token is still being read keeps that token', async () => {
    const { connection, loaded } = await startPage({
      settings: CONNECTED,
      secrets: { 'cloud.token': 'kalvetra_saved' },
    })

    await connection.goOffline()
    await loaded

    expect(connection.isOffline.value).toBe(true)
    expect(connection.token.value).toBe('kalvetra_saved')
  })

  it('going offline keeps the link; signing out forgets it everywhere', async () => {
    const { shell, connection, loaded } = await startPage({
      settings: { ...CONNECTED, 'connection.token': 'kalvetra_leftover' },
      secrets: { 'cloud.token': 'kalvetra_saved' },
    })
    await loaded

    await connection.goOffline()
    expect(snapshot(connection)).toMatchObject({
      isOffline: true,
      host: 'old.kalvetra.com',
      token: 'kalvetra_saved',
    })
    expect(shell?.settings.get('connection.mode')).toBe('offline')

    await connection.signOut()
    expect(snapshot(connection)).toEqual({
      host: '',
      token: '',
      tenantName: '',
      isConnected: false,
      isOffline: false,
      isAuth: true,
    })
    expect(Object.fromEntries(shell?.settings ?? [])).toEqual({
      'connection.mode': '',
      'connection.host': '',
      'connection.tenantName': '',
      'connection.token': '',
      'device.instance_uuid': UUID,
    })
    expect(shell?.secrets.size).toBe(0)
  })
})
