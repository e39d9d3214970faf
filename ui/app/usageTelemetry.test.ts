import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { computed, ref } from 'vue'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import type { FakeShellOptions } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import * as telemetry from './usageTelemetry'

const connection = { connected: ref(false), host: ref('') }
vi.mock('../cloud', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../cloud')>()),
  useConnection: () => ({
    isConnected: computed(() => connection.connected.value),
    host: computed(() => connection.host.value),
  }),
}))

const fetchMock = vi.fn(() => Promise.resolve(new Response(null, { status: 204 })))

// A fresh page: the module's started flag and the settings store are per page.
function page(options: FakeShellOptions = {}) {
  const shell = installFakeShell({
    ...options,
    commands: {
      'plugin:app|version': () => '1.1.40',
      roasts_list: () => [{}, {}, {}],
      ...options.commands,
    },
  })
  resetStores()
  return { shell, telemetry }
}

function sent(): { url: string; body: Record<string, unknown>; headers: unknown }[] {
  return fetchMock.mock.calls.map((call) => {
    const [url, init] = call as unknown as [string, RequestInit]
    return {
      url,
      body: JSON.parse(init.body as string) as Record<string, unknown>,
      headers: init.headers,
    }
  })
}

beforeEach(() => {
  vi.useFakeTimers()
  vi.stubGlobal('fetch', fetchMock)
  fetchMock.mockClear()
  localStorage.clear()
  connection.connected.value = false
  connection.host.value = ''
})
afterEach(() => {
  removeFakeShell()
  vi.useRealTimers()
  vi.unstubAllGlobals()
})

describe('usage telemetry', () => {
  it.each([
    ['a.b.c', 'network.b.c'],
    ['roastery.eu.kalvetra.cloud', 'network.eu.kalvetra.cloud'],
    ['a.b.c:8443', 'network.b.c'],
    ['a.b', 'telemetry.kalvetra.io'],
    ['localhost', 'telemetry.kalvetra.io'],
    ['127.0.0.1', 'telemetry.kalvetra.io'],
    ['10.0.0.7:3000', 'telemetry.kalvetra.io'],
    ['[::1]:8080', 'telemetry.kalvetra.io'],
    ['', 'telemetry.kalvetra.io'],
  ])('sends reports for tenant host %j to %s', (tenant, host) => {
    const { telemetry } = page()
    expect(telemetry.telemetryHost(tenant || null)).toBe(host)
  })

  it('sends a launch report at 8000 ms and a heartbeat every 12 hours, once per page', async () => {
    const { telemetry } = page()
    telemetry.startUsageTelemetry()
    telemetry.startUsageTelemetry()
    await vi.advanceTimersByTimeAsync(7999)
    expect(fetchMock).not.toHaveBeenCalled()
    await vi.advanceTimersByTimeAsync(1)
    expect(sent().map((r) => r.body.event)).toEqual(['launch'])
    await vi.advanceTimersByTimeAsync(43_200_000)
    expect(sent().map((r) => r.body.event)).toEqual(['launch', 'heartbeat'])
  })

  it('writes the body in order, with the tenant and roast count only when they apply', async () => {
    connection.connected.value = true
    connection.host.value = 'plant.eu.kalvetra.cloud:8443'
    const { telemetry } = page()
    await telemetry.sendUsageReport('launch')
    const [report] = sent()
    expect(report.url).toBe('https://network.eu.kalvetra.cloud/api/brovika/telemetry')
    expect(report.headers).toEqual({ 'Content-Type': 'application/json' })
    expect(Object.keys(report.body)).toEqual([
      'install_id',
      'platform',
      'app_version',
      'mode',
      'event',
      'tenant_host',
      'roasts_total',
    ])
    expect(report.body).toMatchObject({
      platform: 'linux',
      app_version: '1.1.40',
      mode: 'connected',
      tenant_host: 'plant.eu.kalvetra.cloud:8443',
      roasts_total: 3,
    })

    connection.connected.value = false
    const offline = page({
      commands: {
        'plugin:app|version': () => {
          throw new Error('no')
        },
        roasts_list: () => {
          throw new Error('database busy')
        },
      },
    })
    fetchMock.mockClear()
    await offline.telemetry.sendUsageReport('heartbeat')
    expect(sent()[0].url).toBe('https://telemetry.kalvetra.io/api/brovika/telemetry')
    expect(Object.keys(sent()[0].body)).toEqual([
      'install_id',
      'platform',
      'app_version',
      'mode',
      'event',
    ])
    expect(sent()[0].body).toMatchObject({ app_version: null, mode: 'offline', event: 'heartbeat' })
  })

  it('makes the install id once and keeps it', async () => {
    const { shell, telemetry } = page()
    await telemetry.sendUsageReport('launch')
    await telemetry.sendUsageReport('heartbeat')
    const [first, second] = sent().map((r) => r.body.install_id)
    expect(first).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/)
    expect(second).toBe(first)
    expect(shell.callsOf('settings_set')).toEqual([{ key: 'telemetry.install_id', value: first }])
  })

  it('swallows a failing post and does nothing outside the shell', async () => {
    const { telemetry } = page()
    fetchMock.mockImplementationOnce(() => Promise.reject(new TypeError('network')))
    await expect(telemetry.sendUsageReport('launch')).resolves.toBeUndefined()
    removeFakeShell()
    fetchMock.mockClear()
    telemetry.startUsageTelemetry()
    await vi.advanceTimersByTimeAsync(8000)
    expect(fetchMock).not.toHaveBeenCalled()
  })
})
