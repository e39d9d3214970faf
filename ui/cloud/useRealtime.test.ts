import { readFileSync } from 'node:fs'
import { resolve } from 'node:path'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { connection, loadConnectionState } from './connectionState'
import { useConnection } from './useConnection'
import { realtimeOptions, REALTIME_KEY, useRealtime } from './useRealtime'

// A stand-in for Echo over Pusher: what it was built with, what it subscribed, and the Pusher
// connection's state events, which a test fires as the socket would.
const fake = vi.hoisted(() => {
  class FakeEcho {
    static made: FakeEcho[] = []
    static failNext = false
    options: Record<string, unknown>
    channel = ''
    listened = new Map<string, (payload: unknown) => void>()
    bound = new Map<string, ((...args: unknown[]) => void)[]>()
    disconnects = 0
    failDisconnect = false
    connector = {
      pusher: {
        connection: {
          bind: (event: string, callback: (...args: unknown[]) => void) => {
            this.bound.set(event, [...(this.bound.get(event) ?? []), callback])
          },
        },
      },
    }
    constructor(options: Record<string, unknown>) {
      if (FakeEcho.failNext) {
        FakeEcho.failNext = false
        throw new Error('no socket')
      }
      this.options = options
      FakeEcho.made.push(this)
    }
    private(name: string) {
      this.channel = name
      const channel = {
        listen: (event: string, callback: (payload: unknown) => void) => {
          this.listened.set(event, callback)
          return channel
        },
      }
      return channel
    }
    fire(state: string) {
      for (const callback of this.bound.get(state) ?? []) callback()
    }
    notice(payload: unknown, event = '.extension.data.updated') {
      this.listened.get(event)?.(payload)
    }
    disconnect() {
      this.disconnects++
      if (this.failDisconnect) throw new Error('socket gone')
      // as Pusher does: a disconnect is reported
      this.fire('disconnected')
    }
  }
  return { FakeEcho }
})
vi.mock('laravel-echo', () => ({ default: fake.FakeEcho }))
vi.mock('pusher-js', () => ({ default: vi.fn() }))
const { FakeEcho } = fake

// The connection's watch, then the socket library, which loads when a connection starts.
async function settled() {
  await nextTick()
  await vi.dynamicImportSettled()
}

// A page that starts linked to `host` (or not linked), its state fully loaded.
async function startPage(host?: string, token = 'kalvetra_one') {
  installFakeShell(
    host
      ? {
          settings: { 'connection.mode': 'connected', 'connection.host': host },
          secrets: { 'cloud.token': token },
        }
      : {},
  )
  resetStores()
  await useSettings().loadAll()
  const realtime = useRealtime()
  await loadConnectionState()
  await settled()
  return realtime
}

function connectAs(host: string, token: string): void {
  connection.host.value = host
  connection.token.value = token
  connection.mode.value = 'connected'
}

function latest() {
  const echo = FakeEcho.made.at(-1)
  if (!echo) throw new Error('no client was made')
  return echo
}

let warnings: ReturnType<typeof vi.spyOn>
let infos: ReturnType<typeof vi.spyOn>

beforeEach(() => {
  localStorage.clear()
  FakeEcho.made.length = 0
  FakeEcho.failNext = false
  warnings = vi.spyOn(console, 'warn').mockImplementation(() => {})
  infos = vi.spyOn(console, 'info').mockImplementation(() => {})
})

afterEach(() => {
  resetStores()
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('realtimeOptions', () => {
  it.each([
    // [host, socket host, port, TLS, authorisation endpoint]
    ['localhost:8000', 'localhost', 8080, false, 'http://localhost:8000'],
    ['127.0.0.1:9000', '127.0.0.1', 8080, false, 'http://127.0.0.1:9000'],
    ['roastery.test:8443', 'roastery.test', 443, true, 'https://roastery.test:8443'],
    // contains ".local" but is not this machine: never a token in clear
    ['x.localcoffee.com', 'x.localcoffee.com', 443, true, 'https://x.localcoffee.com'],
  ])('%s: socket %s:%i, TLS %s, authorised at %s', (host, wsHost, port, tls, origin) => {
    expect(realtimeOptions(host, 'kalvetra_tok')).toEqual({
      broadcaster: 'reverb',
      key: REALTIME_KEY,
      wsHost,
      wsPort: port,
      wssPort: port,
      forceTLS: tls,
      enabledTransports: ['ws', 'wss'],
      authEndpoint: `${origin}/api/bridge/broadcasting/auth`,
      auth: { headers: { Authorization: 'Bearer kalvetra_tok', Accept: 'application/json' } },
    })
  })

  // The tenant grants channels only to its own key: the page's client must carry the one the
  // native build was configured with (given to both builds, else the CMake cache's default).
  it('carries the key of the build', () => {
    const cmake = readFileSync(resolve('../CMakeLists.txt'), 'utf8')
    const byDefault = /^set\(BROVIKA_REALTIME_KEY "([^"]*)" CACHE/m.exec(cmake)?.[1]
    expect(byDefault).toBeTruthy()
    const key = process.env.BROVIKA_REALTIME_KEY || byDefault
    expect(realtimeOptions('acme.kalvetra.com', 'kalvetra_tok').key).toBe(key)
  })
})

describe('the subscription', () => {
  it('starts only while connected with a host and token, on the private channel', async () => {
    await startPage()
    expect(FakeEcho.made).toHaveLength(0)
    connectAs('acme.kalvetra.com', 'kalvetra_one')
    await settled()
    expect(FakeEcho.made).toHaveLength(1)
    expect(latest().options).toMatchObject(realtimeOptions('acme.kalvetra.com', 'kalvetra_one'))
    expect(latest().channel).toBe('extension.ext_kalvetra')
    expect([...latest().listened.keys()]).toEqual([
      '.extension.data.created',
      '.extension.data.updated',
      '.extension.data.deleted',
    ])
  })

  it('stops on sign-out and restarts with the new bearer; the first connect is a reconnect', async () => {
    const reconnected = vi.fn()
    ;(await startPage('acme.kalvetra.com')).onReconnect(reconnected)
    const first = latest()
    first.fire('connected')
    expect(reconnected).not.toHaveBeenCalled()
    expect(infos).toHaveBeenCalledWith('[realtime] connected to Reverb')

    await useConnection().signOut()
    await settled()
    expect(first.disconnects).toBe(1)
    expect(FakeEcho.made).toHaveLength(1)

    connectAs('acme.kalvetra.com', 'kalvetra_two')
    await settled()
    const second = latest()
    expect(second).not.toBe(first)
    expect(second.options.auth).toEqual({
      headers: { Authorization: 'Bearer kalvetra_two', Accept: 'application/json' },
    })
    second.fire('connected')
    second.fire('connected')
    expect(reconnected).toHaveBeenCalledTimes(1)
  })

  it('runs the reconnect handlers once per connect after a reported disconnect', async () => {
    const handlers = [vi.fn(), vi.fn()]
    const realtime = await startPage('acme.kalvetra.com')
    const removers = handlers.map((h) => realtime.onReconnect(h))
    const echo = latest()
    echo.fire('connected')
    echo.fire('disconnected')
    echo.fire('error')
    expect(handlers[0]).not.toHaveBeenCalled()
    echo.fire('connected')
    expect(handlers[0]).toHaveBeenCalledTimes(1)
    expect(handlers[1]).toHaveBeenCalledTimes(1)
    expect(warnings).toHaveBeenCalledWith('[realtime] connection error — polling will handle it')

    removers[0]()
    echo.fire('disconnected')
    echo.fire('connected')
    expect(handlers[0]).toHaveBeenCalledTimes(1)
    expect(handlers[1]).toHaveBeenCalledTimes(2)
  })

  it('opens no socket for a connection that ended while the socket library loaded', async () => {
    await startPage()
    connectAs('acme.kalvetra.com', 'kalvetra_one')
    await nextTick()
    connection.mode.value = 'offline'
    await settled()
    expect(FakeEcho.made).toHaveLength(0)

    connection.mode.value = 'connected'
    await settled()
    expect(FakeEcho.made).toHaveLength(1)
  })

  it('restarts when the host changes while connected', async () => {
    await startPage('acme.kalvetra.com')
    connection.host.value = 'other.kalvetra.com'
    await settled()
    expect(FakeEcho.made.map((e) => [e.options.wsHost, e.disconnects])).toEqual([
      ['acme.kalvetra.com', 1],
      ['other.kalvetra.com', 0],
    ])
  })

  it('logs a failing start and a failing stop, and starts again on the next change', async () => {
    FakeEcho.failNext = true
    await startPage('acme.kalvetra.com')
    expect(FakeEcho.made).toHaveLength(0)
    expect(warnings).toHaveBeenCalledWith(
      '[realtime] startup failed — falling back to polling',
      expect.any(Error),
    )

    connection.token.value = 'kalvetra_two'
    await settled()
    latest().failDisconnect = true
    connection.mode.value = 'offline'
    await settled()
    expect(warnings).toHaveBeenCalledWith('[realtime] disconnect failed', expect.any(Error))

    connection.mode.value = 'connected'
    await settled()
    expect(FakeEcho.made).toHaveLength(2)
  })
})

describe('notices', () => {
  async function setUp() {
    const realtime = await startPage('acme.kalvetra.com')
    const calls: string[] = []
    const record = (name: string) => (table?: string) => {
      calls.push(table === undefined ? name : `${name}(${table})`)
    }
    realtime.onScheduleChanged(record('schedule'))
    realtime.onTableChanged('ext_kalvetra_roast_schedules', record('table'))
    realtime.onTableChanged('ext_kalvetra_beans', record('beans'))
    return { realtime, calls, echo: latest() }
  }

  it.each([
    [
      'a schedule notice',
      { table: 'ext_kalvetra_roast_schedules' },
      ['schedule', 'table(ext_kalvetra_roast_schedules)'],
    ],
    ['a beans notice', { table: 'ext_kalvetra_beans' }, ['beans(ext_kalvetra_beans)']],
    ['a table nobody registered', { table: 'ext_kalvetra_cuppings' }, []],
    ['a notice without a table', {}, []],
    ['a notice that is no object', null, []],
  ])('%s', async (_, payload, expected) => {
    const { calls, echo } = await setUp()
    echo.notice(payload)
    expect(calls).toEqual(expected)
  })

  it('treats created, updated and deleted alike', async () => {
    const { calls, echo } = await setUp()
    for (const event of ['.extension.data.created', '.extension.data.deleted']) {
      echo.notice({ table: 'ext_kalvetra_beans' }, event)
    }
    expect(calls).toEqual(['beans(ext_kalvetra_beans)', 'beans(ext_kalvetra_beans)'])
  })

  it.each([
    ['schedule', 'ext_kalvetra_roast_schedules', '[realtime] schedule handler threw'],
    ['table', 'ext_kalvetra_beans', '[realtime] table handler threw'],
  ])('a %s handler that throws leaves the next one running', async (kind, table, warning) => {
    const { realtime, echo } = await setUp()
    const after = vi.fn()
    const thrower = () => {
      throw new Error('broken')
    }
    if (kind === 'schedule') {
      realtime.onScheduleChanged(thrower)
      realtime.onScheduleChanged(after)
    } else {
      realtime.onTableChanged(table, thrower)
      realtime.onTableChanged(table, after)
    }
    echo.notice({ table })
    expect(after).toHaveBeenCalledTimes(1)
    expect(warnings).toHaveBeenCalledWith(warning, expect.any(Error))
  })

  it('keeps registrations across a restart and drops removed ones', async () => {
    const { realtime, calls } = await setUp()
    const remove = realtime.onTableChanged('ext_kalvetra_beans', () => calls.push('removed'))
    remove()
    connection.token.value = 'kalvetra_two'
    await settled()
    latest().notice({ table: 'ext_kalvetra_beans' })
    expect(calls).toEqual(['beans(ext_kalvetra_beans)'])
  })

  it('a reconnect handler that throws leaves the next one running', async () => {
    const { realtime, echo } = await setUp()
    const after = vi.fn()
    realtime.onReconnect(() => {
      throw new Error('broken')
    })
    realtime.onReconnect(after)
    echo.fire('disconnected')
    echo.fire('connected')
    expect(after).toHaveBeenCalledTimes(1)
    expect(warnings).toHaveBeenCalledWith('[realtime] reconnect handler threw', expect.any(Error))
  })
})
