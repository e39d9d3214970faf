// A cloud tenant as the bridge client sees it through a stubbed fetch: each request is recorded and
// answered by the test's function, which may also hold its answer back.
import { vi } from 'vitest'

export type TenantAnswer = { status: number; body?: unknown } | 'network'

export interface TenantRequest {
  method: string
  path: string
  query: URLSearchParams
  body: unknown
}

export function stubTenant(
  answer: (request: TenantRequest, index: number) => TenantAnswer | Promise<TenantAnswer>,
): TenantRequest[] {
  const sent: TenantRequest[] = []
  vi.stubGlobal(
    'fetch',
    vi.fn(async (input: string, init: RequestInit) => {
      const url = new URL(input)
      const request: TenantRequest = {
        method: init.method ?? 'GET',
        path: url.pathname,
        query: url.searchParams,
        body: typeof init.body === 'string' ? JSON.parse(init.body) : null,
      }
      sent.push(request)
      const reply = await answer(request, sent.length - 1)
      if (reply === 'network') throw new TypeError('Load failed')
      return new Response(JSON.stringify(reply.body ?? {}), { status: reply.status })
    }),
  )
  return sent
}

/** Settings and secret of a page linked to a tenant on this machine. */
export const CONNECTED_SETTINGS = {
  'connection.mode': 'connected',
  'connection.host': 'localhost:8080',
  'connection.tenantName': 'Acme Roasters',
}
export const CONNECTED_SECRETS = { 'cloud.token': 'kvt_test' }
