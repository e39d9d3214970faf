import { afterEach, describe, expect, it, vi } from 'vitest'
import { bridgeOrigin, createBridgeClient } from './useBridgeClient'

const target = { host: 'acme.kalvetra.com', token: 'kalvetra_abc123' }

afterEach(() => {
  vi.useRealTimers()
})

describe('bridgeOrigin', () => {
  it.each([
    ['localhost:43210', 'http://localhost:43210'],
    ['localhost', 'http://localhost'],
    ['127.0.0.1', 'http://127.0.0.1'],
    ['127.0.0.1:8080', 'http://127.0.0.1:8080'],
    ['[::1]:9000', 'http://[::1]:9000'],
    ['[::1]', 'http://[::1]'],
    ['roastery.local', 'https://roastery.local'],
    ['acme.test:8080', 'https://acme.test:8080'],
    ['acme.test', 'https://acme.test'],
    ['acme.kalvetra.com', 'https://acme.kalvetra.com'],
    ['localhost.example.com', 'https://localhost.example.com'],
    ['127.0.0.1.example.com', 'https://127.0.0.1.example.com'],
    ['', ''],
  ])('%s gives "%s"', (host, origin) => {
    expect(bridgeOrigin(host)).toBe(origin)
  })
})

describe('request', () => {
  it.each([
    ['a JSON reply', () => Response.json({ data: [1] }), { ok: true, data: { data: [1] } }],
    [
      '401 with a JSON message',
      () => Response.json({ message: 'Token revoked by an admin' }, { status: 401 }),
      {
        ok: false,
        error: { code: 'invalid_token', message: 'Token revoked by an admin', status: 401 },
      },
    ],
    [
      '401 without JSON',
      () => new Response('<html>denied</html>', { status: 401 }),
      { ok: false, error: { code: 'invalid_token', message: 'Token rejected.', status: 401 } },
    ],
    [
      '500 without JSON',
      () => new Response('Internal Server Error', { status: 500 }),
      { ok: false, error: { code: 'server_error', message: 'HTTP 500', status: 500, body: null } },
    ],
    [
      '422 with a JSON body',
      () => Response.json({ errors: { name: ['required'] } }, { status: 422 }),
      {
        ok: false,
        error: {
          code: 'server_error',
          message: 'HTTP 422',
          status: 422,
          body: { errors: { name: ['required'] } },
        },
      },
    ],
    [
      '204 without a body',
      () => new Response(null, { status: 204 }),
      { ok: false, error: { code: 'invalid_response', message: 'Response was not valid JSON.' } },
    ],
    [
      '200 with an error member',
      () => Response.json({ error: 'quota_exceeded', message: 'Quota exceeded.' }),
      {
        ok: false,
        error: {
          code: 'tenant_error',
          message: 'Quota exceeded.',
          status: 200,
          body: { error: 'quota_exceeded', message: 'Quota exceeded.' },
        },
      },
    ],
    [
      '201 with success false and no text',
      () => Response.json({ success: false }, { status: 201 }),
      {
        ok: false,
        error: {
          code: 'tenant_error',
          message: 'The tenant reported a failure.',
          status: 201,
          body: { success: false },
        },
      },
    ],
    [
      'a null error beside the data',
      () => Response.json({ data: [], error: null, success: true }),
      { ok: true, data: { data: [], error: null, success: true } },
    ],
    [
      'a redirect the engine hands back unfollowed',
      () =>
        Object.defineProperty(new Response(null, { status: 200 }), 'type', {
          value: 'opaqueredirect',
        }),
      {
        ok: false,
        error: {
          code: 'redirect_refused',
          message: 'The tenant answered with a redirect, which is not followed.',
          status: 200,
        },
      },
    ],
    [
      'a 302 seen as such',
      () => new Response(null, { status: 302, headers: { Location: 'https://evil.example/' } }),
      {
        ok: false,
        error: {
          code: 'redirect_refused',
          message: 'The tenant answered with a redirect, which is not followed.',
          status: 302,
        },
      },
    ],
    [
      'a network failure',
      () => Promise.reject(new TypeError('Could not connect to server')),
      { ok: false, error: { code: 'network_error', message: 'Could not connect to server' } },
    ],
  ])('maps %s', async (_, answer, expected) => {
    const client = createBridgeClient({ fetch: vi.fn(async () => answer()) })

    expect(await client.request('/api/bridge/beans', {}, target)).toStrictEqual(expected)
  })

  it("sends the bearer token and JSON headers to the host, keeping the caller's own", async () => {
    const fetch = vi.fn<typeof globalThis.fetch>(() => Promise.resolve(Response.json({})))
    const client = createBridgeClient({ fetch })

    await client.request('/api/bridge/beans', {}, target)
    await client.request(
      '/api/bridge/sync/push',
      { method: 'POST', headers: { 'X-Trace': '7', 'Content-Type': 'text/plain' }, body: '{}' },
      target,
    )
    await client.hello('localhost:43210', 'kalvetra_other', 'u-1')

    const sent = fetch.mock.calls.map(([url, init]) => ({
      url,
      method: init?.method,
      headers: Object.fromEntries(
        [...new Headers(init?.headers)].map(([k, v]) => [k.toLowerCase(), v]),
      ),
      body: init?.body,
    }))
    expect(sent).toEqual([
      {
        url: 'https://acme.kalvetra.com/api/bridge/beans',
        method: 'GET',
        headers: { authorization: 'Bearer kalvetra_abc123', accept: 'application/json' },
        body: undefined,
      },
      {
        url: 'https://acme.kalvetra.com/api/bridge/sync/push',
        method: 'POST',
        headers: {
          authorization: 'Bearer kalvetra_abc123',
          accept: 'application/json',
          'content-type': 'text/plain',
          'x-trace': '7',
        },
        body: '{}',
      },
      {
        url: 'http://localhost:43210/api/bridge/hello',
        method: 'POST',
        headers: {
          authorization: 'Bearer kalvetra_other',
          accept: 'application/json',
          'content-type': 'application/json',
        },
        body: '{"instance_uuid":"u-1"}',
      },
    ])
  })

  it.each([
    ['no host', { host: '', token: 'kalvetra_abc123' }],
    ['no token', { host: 'acme.kalvetra.com', token: '' }],
  ])('answers no_connection without a call when there is %s', async (_, given) => {
    const fetch = vi.fn(() => Promise.resolve(Response.json({})))
    const client = createBridgeClient({ fetch })

    expect(await client.request('/api/bridge/beans', {}, given)).toStrictEqual({
      ok: false,
      error: { code: 'no_connection', message: 'Not connected to Kalvetra.' },
    })
    expect(fetch).not.toHaveBeenCalled()
  })

  it.each([
    ['a reply that never comes', () => new Promise<Response>(() => {})],
    [
      'a body that never ends',
      () => Promise.resolve({ status: 200, text: () => new Promise<string>(() => {}) } as Response),
    ],
  ])('gives up after 30 s on %s and aborts the call', async (_, hang) => {
    vi.useFakeTimers()
    let signal: AbortSignal | null | undefined
    const client = createBridgeClient({
      fetch: vi.fn((_url: RequestInfo | URL, init?: RequestInit) => {
        signal = init?.signal
        return hang()
      }),
    })

    const pending = client.request('/api/bridge/beans', {}, target)
    await vi.advanceTimersByTimeAsync(29_999)
    expect(signal?.aborted).toBe(false)
    await vi.advanceTimersByTimeAsync(1)

    expect(await pending).toStrictEqual({
      ok: false,
      error: { code: 'network_error', message: 'The request timed out after 30 s.' },
    })
    expect(signal?.aborted).toBe(true)
  })

  it('takes another time-out when given one', async () => {
    vi.useFakeTimers()
    const client = createBridgeClient({
      fetch: () => new Promise<Response>(() => {}),
      timeoutMs: 1500,
    })

    const pending = client.request('/api/bridge/beans', {}, target)
    await vi.advanceTimersByTimeAsync(1500)

    expect(await pending).toMatchObject({
      error: { message: 'The request timed out after 1.5 s.' },
    })
  })
})

describe('redirects', () => {
  it('asks the engine not to follow them, so the token never reaches another host', async () => {
    const fetch = vi.fn<typeof globalThis.fetch>(() => Promise.resolve(Response.json({})))
    await createBridgeClient({ fetch }).request('/api/bridge/beans', {}, target)
    expect(fetch.mock.calls[0]?.[1]?.redirect).toBe('manual')
  })
})
