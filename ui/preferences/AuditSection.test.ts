import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it, vi } from 'vitest'
import 'vuetify/components'
import { removeFakeShell } from '../testing/fakeShell'
import { installFakeTenant } from '../testing/fakeTenant'
import type { TenantReply, TenantRequest } from '../testing/fakeTenant'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import AuditSection from './AuditSection.vue'
import type { AuditEntry } from './useAuditLog'
import { useAuditLog } from './useAuditLog'

function entry(id: number, extra: Partial<AuditEntry> = {}): AuditEntry {
  return {
    id,
    created_at: '2026-05-13T08:30:00Z',
    event_type: 'receive',
    summary: `entry ${String(id)}`,
    brovika_connection_id: null,
    brovika_connection_label: null,
    ...extra,
  }
}

/** Pages of a fixed log, filtered by type, as the tenant serves them. */
function logOf(entries: AuditEntry[]) {
  return ({ query }: TenantRequest): TenantReply => {
    const type = query.get('event_type')
    const page = Number(query.get('page'))
    const perPage = Number(query.get('per_page'))
    const kept = entries.filter((e) => !type || e.event_type === type)
    return {
      status: 200,
      json: {
        data: kept.slice((page - 1) * perPage, page * perPage),
        meta: {
          current_page: page,
          last_page: Math.max(1, Math.ceil(kept.length / perPage)),
          per_page: perPage,
          total: kept.length,
        },
      },
    }
  }
}

type Serve = (request: TenantRequest) => TenantReply | Promise<TenantReply>

async function open(serve: Serve, connected = true) {
  const tenant = installFakeTenant()
  tenant.on('GET', '/api/bridge/audit-log', serve)
  const sent = tenant.requests
  const settings = connected ? LINKED_SETTINGS : { 'connection.mode': 'offline' }
  const page = await mountWithPage(AuditSection, {
    mirror: settings,
    shell: { settings, secrets: LINKED_SECRETS },
  })
  return { ...page, sent, audit: useAuditLog() }
}

function asked(sent: TenantRequest[]): string[] {
  return sent.map((s) => `${s.path}?${s.query.toString()}`)
}

function cells(column: string): string[] {
  return [...document.querySelectorAll(`[data-col=${column}]`)].map((c) => c.textContent.trim())
}

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

const LOG = [
  ...Array.from({ length: 60 }, (_, i) => entry(i + 1)),
  entry(61, { event_type: 'lot.delete' }),
]

describe('the audit log', () => {
  it('not connected, it explains and asks nothing', async () => {
    const { sent, audit } = await open(logOf(LOG), false)
    await audit.load(1)
    expect($('[data-test=audit-offline]').textContent).toContain('Connect to see the audit log')
    expect(sent).toEqual([])
  })

  it('the filter loads page 1 of its type; clearing it loads page 1 of all', async () => {
    const { wrapper, sent, audit } = await open(logOf(LOG))
    await audit.load(2)
    await wrapper.findComponent({ name: 'VSelect' }).setValue('lot.delete')
    await flushPromises()
    expect(cells('event')).toEqual(['Lot deleted'])
    expect(document.querySelector('[data-test=audit-pages]')).toBeNull()
    await wrapper.findComponent({ name: 'VSelect' }).setValue(null)
    await flushPromises()
    expect(asked(sent)).toEqual([
      '/api/bridge/audit-log?page=2&per_page=50',
      '/api/bridge/audit-log?page=1&per_page=50&event_type=lot.delete',
      '/api/bridge/audit-log?page=1&per_page=50',
    ])
    expect(cells('event')).toHaveLength(50)
  })

  it('the page control loads the page chosen; "Refresh" reloads it', async () => {
    const { sent, audit } = await open(logOf(LOG))
    await audit.load(1)
    const pages = $('[data-test=audit-pages]')
    ;[...pages.querySelectorAll('button')].find((b) => b.textContent.trim() === '2')?.click()
    await flushPromises()
    expect(cells('details')).toEqual(['entry 51', ...cells('details').slice(1)])
    $('[data-test=audit-refresh]').click()
    await flushPromises()
    expect(asked(sent).slice(1)).toEqual([
      '/api/bridge/audit-log?page=2&per_page=50',
      '/api/bridge/audit-log?page=2&per_page=50',
    ])
    expect(audit.page.value).toBe(2)
  })

  it('a failed call keeps the rows and clears the loading mark', async () => {
    let fail = false
    const serve = logOf(LOG)
    const { audit } = await open((request) => (fail ? { status: 503 } : serve(request)))
    await audit.load(1)
    fail = true
    await audit.load(2)
    expect(cells('details')[0]).toBe('entry 1')
    expect(audit.page.value).toBe(1)
    expect(audit.loading.value).toBe(false)
  })

  it.each<[string, Partial<AuditEntry>, Record<string, string>]>([
    ['an unknown type shows raw', { event_type: 'roast.sing' }, { event: 'roast.sing' }],
    ['a time that cannot be read shows raw', { created_at: 'yesterday' }, { when: 'yesterday' }],
    [
      'a missing time and summary show a dash',
      { created_at: null, summary: null },
      {
        when: '—',
        details: '—',
      },
    ],
    ['markup in a summary is text', { summary: '<b>x</b>' }, { details: '<b>x</b>' }],
    [
      'a change from this application shows its label',
      {
        brovika_connection_id: 4,
        brovika_connection_label: 'Roaster PC',
      },
      { source: 'Roaster PC' },
    ],
    [
      'a change from this application without a label',
      { brovika_connection_id: 4 },
      {
        source: 'Brovika',
      },
    ],
    ['any other change came from the web', {}, { source: 'Web' }],
  ])('%s', async (_, extra, shown) => {
    const { audit } = await open(logOf([entry(1, extra)]))
    await audit.load(1)
    for (const [column, text] of Object.entries(shown)) expect(cells(column)).toEqual([text])
    expect(document.querySelector('[data-col=details] b')).toBeNull()
    expect(
      !!document.querySelector('[data-col=source] .mdi-desktop-classic, [data-col=source] svg'),
    ).toBe(extra.brovika_connection_id != null)
  })

  it('an empty log says so', async () => {
    const { audit } = await open(logOf([]))
    await audit.load(1)
    expect($('[data-test=audit-empty]').textContent).toContain('No audit entries yet')
  })

  it('a reply that arrives after a newer load began is dropped', async () => {
    const serve = logOf(LOG)
    const held: (() => void)[] = []
    const { wrapper, audit } = await open(
      (request) =>
        new Promise<TenantReply>((resolve) => {
          held.push(() => {
            resolve(serve(request))
          })
        }),
    )
    const first = audit.load(2)
    await wrapper.findComponent({ name: 'VSelect' }).setValue('lot.delete')
    await vi.waitFor(() => {
      expect(held).toHaveLength(2)
    })
    held[1]()
    await flushPromises()
    held[0]()
    await first
    await flushPromises()
    expect(cells('event')).toEqual(['Lot deleted'])
    expect(audit.meta.value).toMatchObject({ current_page: 1, total: 1 })
    expect(audit.loading.value).toBe(false)
  })
})
