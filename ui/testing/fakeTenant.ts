// The cloud tenant behind a stubbed fetch: every request recorded, lists answered from fixtures,
// every other write given a new id, and per-request replies a test sets (a status and body, a
// dropped connection, or a reply the test releases later).
import { vi } from 'vitest'

export interface TenantRequest {
  method: string
  path: string
  query: URLSearchParams
  /** The body as sent (a JSON text), or undefined. */
  text: string | undefined
  /** The parsed body, or undefined. */
  body: unknown
}

/** A reply: a status with a JSON body, or 'drop' for a connection lost without one. */
export type TenantReply = { status: number; json?: unknown; text?: string } | 'drop'

type Handler = (
  request: TenantRequest,
) => TenantReply | Promise<TenantReply | undefined> | undefined

export function installFakeTenant() {
  const requests: TenantRequest[] = []
  const handlers: Handler[] = []
  const lists: Record<string, unknown[]> = {
    beans: [],
    suppliers: [],
    'warehouse-locations': [],
    greens: [],
  }
  let nextId = 500

  function standard(request: TenantRequest): TenantReply {
    const name = request.path.replace(/^\/api\/bridge\//, '')
    if (request.method === 'GET') {
      const list = lists[name] as unknown[] | undefined
      return list ? { status: 200, json: { data: list } } : { status: 404, json: {} }
    }
    if (name === 'inventory/receive')
      return { status: 201, json: { data: { lot: { id: nextId++ } } } }
    return { status: 200, json: { data: { id: nextId++ } } }
  }

  const fetch = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = new URL(
      typeof input === 'string' ? input : input instanceof URL ? input.href : input.url,
    )
    const text = typeof init?.body === 'string' ? init.body : undefined
    let body: unknown
    try {
      body = text === undefined ? undefined : JSON.parse(text)
    } catch {
      body = undefined
    }
    const request: TenantRequest = {
      method: init?.method ?? 'GET',
      path: url.pathname,
      query: url.searchParams,
      text,
      body,
    }
    requests.push(request)
    let reply: TenantReply | undefined
    for (const handler of handlers) {
      reply = await handler(request)
      if (reply !== undefined) break
    }
    reply ??= standard(request)
    if (reply === 'drop') throw new TypeError('Load failed')
    const payload = reply.text ?? (reply.json === undefined ? '' : JSON.stringify(reply.json))
    return new Response(reply.status === 204 ? null : payload, { status: reply.status })
  })
  vi.stubGlobal('fetch', fetch)

  const matches = (method: string, path: string | RegExp, r: TenantRequest) =>
    r.method === method && (typeof path === 'string' ? r.path === path : path.test(r.path))

  return {
    requests,
    lists,
    fetch,
    /** Requests other than the list reads, as "METHOD path". */
    writes: () => requests.filter((r) => r.method !== 'GET').map((r) => `${r.method} ${r.path}`),
    /** Answers matching requests with `reply` (a function gets the request), `times` times. */
    on(
      method: string,
      path: string | RegExp,
      reply: TenantReply | ((r: TenantRequest) => TenantReply | Promise<TenantReply>),
      times = Infinity,
    ) {
      let left = times
      handlers.unshift((r) => {
        if (left <= 0 || !matches(method, path, r)) return undefined
        left--
        return typeof reply === 'function' ? reply(r) : reply
      })
    },
    /**
     * Holds the next matching request until `release` is called; `arrived` resolves when it
     * comes. The reply is then the standard one, or `reply` when given.
     */
    hold(method: string, path: string | RegExp, reply?: TenantReply) {
      let release!: () => void
      const released = new Promise<void>((resolve) => (release = resolve))
      let arrive!: () => void
      const arrived = new Promise<void>((resolve) => (arrive = resolve))
      let used = false
      handlers.unshift(async (r) => {
        if (used || !matches(method, path, r)) return undefined
        used = true
        arrive()
        await released
        return reply ?? standard(r)
      })
      return { arrived, release }
    },
  }
}

export type FakeTenant = ReturnType<typeof installFakeTenant>
