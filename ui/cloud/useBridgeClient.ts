// The HTTP client of the tenant's bridge endpoints. Every outcome is one result record; nothing
// is thrown.
import { connection, loadConnectionState } from './connectionState'

export type BridgeErrorCode =
  | 'no_connection'
  | 'network_error'
  | 'invalid_token'
  | 'server_error'
  | 'invalid_response'
  /** A 2xx answer whose body reports a failure ({"error": ...} or {"success": false}). */
  | 'tenant_error'
  /** A redirect: never followed, so the token goes to no other address. */
  | 'redirect_refused'

export interface BridgeError {
  code: BridgeErrorCode
  message: string
  status?: number
  body?: unknown
}

export type BridgeResult<T = unknown> = { ok: true; data: T } | { ok: false; error: BridgeError }

/** A failure of the whole connection: a queue's later items would fail the same way. */
export function isConnectionFailure(error: BridgeError): boolean {
  if (error.code === 'server_error') {
    return error.status !== undefined && error.status >= 500 && error.status <= 599
  }
  return ['network_error', 'invalid_token', 'no_connection', 'redirect_refused'].includes(
    error.code,
  )
}

export interface BridgeRequestInit {
  /** GET when absent. */
  method?: string
  headers?: Record<string, string>
  /** A JSON text. */
  body?: string
}

export interface BridgeTarget {
  host: string
  token: string
}

export const REQUEST_TIMEOUT_MS = 30_000

const LOOPBACK_HOST = /^(localhost|127\.0\.0\.1|\[::1\])(:\d+)?$/

/**
 * "scheme://host" of a tenant host, empty for an empty host. Plain http only on this machine's
 * loopback, so the bearer token never crosses a network in clear.
 */
export function bridgeOrigin(host: string): string {
  if (!host) return ''
  return `${isLoopbackHost(host) ? 'http' : 'https'}://${host}`
}

/** This machine's loopback, with or without a port: the only host reached without TLS. */
export function isLoopbackHost(host: string): boolean {
  return LOOPBACK_HOST.test(host)
}

function failure(code: BridgeErrorCode, message: string, extra: Partial<BridgeError> = {}) {
  return { ok: false as const, error: { code, message, ...extra } }
}

type JsonRead = { ok: true; value: unknown } | { ok: false }

async function readJson(response: Response): Promise<JsonRead> {
  try {
    const value: unknown = JSON.parse(await response.text())
    return { ok: true, value }
  } catch {
    return { ok: false }
  }
}

function jsonMessage(read: JsonRead): string | null {
  if (!read.ok || typeof read.value !== 'object' || read.value === null) return null
  const message = (read.value as { message?: unknown }).message
  return typeof message === 'string' ? message : null
}

/** The failure a 2xx body reports, or null for a body that reports none. */
function reportedFailure(body: unknown): string | null {
  if (typeof body !== 'object' || body === null || Array.isArray(body)) return null
  const { error, success, message } = body as {
    error?: unknown
    success?: unknown
    message?: unknown
  }
  const hasError = error !== undefined && error !== null && error !== false && error !== ''
  if (!hasError && success !== false) return null
  if (typeof message === 'string' && message !== '') return message
  if (typeof error === 'string') return error
  return 'The tenant reported a failure.'
}

function errorText(reason: unknown): string {
  return reason instanceof Error ? reason.message : String(reason)
}

async function exchange(send: typeof fetch, url: string, init: RequestInit): Promise<BridgeResult> {
  let response: Response
  try {
    response = await send(url, init)
  } catch (reason) {
    return failure('network_error', errorText(reason))
  }
  // Asked not to follow redirects, the engine hands back an opaque answer (status 0).
  if (response.type === 'opaqueredirect' || (response.status >= 300 && response.status <= 399)) {
    const status = response.status > 0 ? { status: response.status } : {}
    return failure(
      'redirect_refused',
      'The tenant answered with a redirect, which is not followed.',
      status,
    )
  }
  if (response.status === 401) {
    const message = jsonMessage(await readJson(response))
    return failure('invalid_token', message ?? 'Token rejected.', { status: 401 })
  }
  if (response.status < 200 || response.status > 299) {
    const read = await readJson(response)
    return failure('server_error', `HTTP ${response.status}`, {
      status: response.status,
      body: read.ok ? read.value : null,
    })
  }
  const read = await readJson(response)
  if (!read.ok) return failure('invalid_response', 'Response was not valid JSON.')
  const reported = reportedFailure(read.value)
  if (reported !== null) {
    return failure('tenant_error', reported, { status: response.status, body: read.value })
  }
  return { ok: true, data: read.value }
}

export interface BridgeClientOptions {
  fetch?: typeof fetch
  timeoutMs?: number
}

export interface BridgeClient {
  request<T = unknown>(
    path: string,
    init?: BridgeRequestInit,
    override?: BridgeTarget,
  ): Promise<BridgeResult<T>>
  hello(host: string, token: string, instanceUuid: string | null): Promise<BridgeResult>
}

export function createBridgeClient(options: BridgeClientOptions = {}): BridgeClient {
  const send: typeof fetch = options.fetch ?? ((input, init) => globalThis.fetch(input, init))
  const timeoutMs = options.timeoutMs ?? REQUEST_TIMEOUT_MS

  async function request<T = unknown>(
    path: string,
    init: BridgeRequestInit = {},
    override?: BridgeTarget,
  ): Promise<BridgeResult<T>> {
    if (!override) await loadConnectionState()
    const host = override?.host ?? connection.host.value
    const token = override?.token ?? connection.token.value
    if (!host || !token) return failure('no_connection', 'Not connected to Kalvetra.')

    const headers = new Headers(init.headers)
    headers.set('Authorization', `Bearer ${token}`)
    headers.set('Accept', 'application/json')
    if (init.body !== undefined && !headers.has('Content-Type')) {
      headers.set('Content-Type', 'application/json')
    }

    // One hung call must not hold up the calls queued behind it; the race also covers a body
    // that never finishes.
    const abort = new AbortController()
    let timer: ReturnType<typeof setTimeout> | undefined
    const timedOut = new Promise<BridgeResult>((resolve) => {
      timer = setTimeout(() => {
        abort.abort()
        resolve(failure('network_error', `The request timed out after ${timeoutMs / 1000} s.`))
      }, timeoutMs)
    })
    const url = bridgeOrigin(host) + path
    try {
      const sent = exchange(send, url, {
        method: init.method ?? 'GET',
        headers,
        redirect: 'manual',
        body: init.body,
        signal: abort.signal,
      })
      return (await Promise.race([sent, timedOut])) as BridgeResult<T>
    } finally {
      clearTimeout(timer)
    }
  }

  function hello(host: string, token: string, instanceUuid: string | null): Promise<BridgeResult> {
    return request(
      '/api/bridge/hello',
      { method: 'POST', body: JSON.stringify({ instance_uuid: instanceUuid }) },
      { host, token },
    )
  }

  return { request, hello }
}

const client = createBridgeClient()

export function useBridgeClient(): BridgeClient {
  return client
}
