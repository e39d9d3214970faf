import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import 'vuetify/components'
import type { OutboxEvent } from '../bridge'
import { holdPasses, useInventory } from '../inventory'
import { removeFakeShell } from '../testing/fakeShell'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import { useSettings } from '../settings/useSettings'
import { useConnection } from './useConnection'
import ReconcileWizardDialog from './ReconcileWizardDialog.vue'
import SyncDetailsDialog from './SyncDetailsDialog.vue'
import SyncStatusPill from './SyncStatusPill.vue'

const NOW = Date.parse('2026-03-02T10:00:00Z')
const HOST = 'acme.kalvetra.com'

function row(n: number, fields: Partial<OutboxEvent> = {}): OutboxEvent {
  return {
    event_uuid: `e-${n}`,
    event_type: 'cupping.upsert',
    payload: JSON.stringify({ score: n }),
    local_uuid: null,
    created_at: NOW - 60_000 + n,
    attempts: 0,
    last_error: null,
    completed_at: null,
    result: null,
    ...fields,
  }
}

/** A database of queued rows behind the fake shell; the outbox commands change it. */
function database(rows: OutboxEvent[]) {
  const db = { rows: [...rows] }
  const drop = (uuid: string) => (db.rows = db.rows.filter((r) => r.event_uuid !== uuid))
  const commands: Record<string, (a: Record<string, unknown>) => unknown> = {
    inventory_outbox_pending: () => db.rows.map((r) => ({ ...r })),
    inventory_beans_list: () => [],
    inventory_suppliers_list: () => [],
    inventory_warehouse_locations_list: () => [],
    inventory_dry_inventory_list: () => [],
    inventory_upsert_beans: () => null,
    inventory_upsert_suppliers: () => null,
    inventory_upsert_warehouse_locations: () => null,
    inventory_upsert_dry_inventory: () => null,
    inventory_outbox_complete: (a) => {
      drop(a.eventUuid as string)
      return null
    },
    inventory_outbox_fail: (a) => {
      const found = db.rows.find((r) => r.event_uuid === a.eventUuid)
      if (found) Object.assign(found, { attempts: found.attempts + 1, last_error: a.error })
      return null
    },
    inventory_outbox_reset_one: (a) => {
      const found = db.rows.find((r) => r.event_uuid === a.eventUuid)
      if (found) found.attempts = 0
      return null
    },
    inventory_outbox_reset_attempts: () => {
      for (const r of db.rows) r.attempts = 0
      return null
    },
    inventory_outbox_discard_one: (a) => {
      drop(a.eventUuid as string)
      return null
    },
  }
  return { db, commands }
}

interface Sent {
  method: string
  path: string
  body: unknown
}

/** The tenant: lists answer empty, `answer` decides the rest; every call is recorded. */
function tenant(
  answer: (sent: Sent) => Response | Promise<Response> | undefined = () => undefined,
) {
  const sent: Sent[] = []
  vi.stubGlobal(
    'fetch',
    vi.fn(async (url: string, init: RequestInit) => {
      const call = {
        method: init.method ?? 'GET',
        path: new URL(url).pathname,
        body: typeof init.body === 'string' ? (JSON.parse(init.body) as unknown) : undefined,
      }
      if (call.path === '/api/bridge/hello') return Response.json({ tenant: { name: 'Acme' } })
      sent.push(call)
      return (await answer(call)) ?? Response.json({ data: [] })
    }),
  )
  return sent
}

type Commands = Record<string, (a: Record<string, unknown>) => unknown>

/**
 * Mounts `component` over a database holding `rows`; when `connected`, links the page to the
 * tenant as the sign-in screen does, with passes held (`hold`) from before the connect.
 */
async function mountQueue(
  component: Parameters<typeof mountWithPage>[0],
  rows: OutboxEvent[],
  {
    connected = true,
    hold = false,
    extra = {},
  }: { connected?: boolean; hold?: boolean; extra?: Commands } = {},
) {
  const { db, commands } = database(rows)
  const page = await mountWithPage(component, { shell: { commands: { ...commands, ...extra } } })
  const release = hold ? holdPasses() : () => undefined
  if (connected) {
    await useSettings().loadAll()
    expect(await useConnection().connect(`kalvetra://kalvetra_tok@${HOST}`)).toEqual({ ok: true })
    await flushPromises()
  }
  return { ...page, db, release }
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'] })
  vi.setSystemTime(NOW)
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  vi.spyOn(console, 'info').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  removeFakeShell()
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('SyncStatusPill', () => {
  it('shows the count, the alert and the newest error; none without rows', async () => {
    tenant(() => new Promise<Response>(() => undefined))
    const { db } = await mountQueue(SyncStatusPill, [
      row(1, { attempts: 2, last_error: 'network_error: Failed to fetch' }),
      row(2),
      row(3, { last_error: 'server_error: HTTP 500' }),
    ])
    const pill = $('[data-test=sync-pill]')
    expect(pill.textContent.trim()).toBe('3 pending')
    expect(pill.dataset.failing).toBe('true')

    pill.dispatchEvent(new MouseEvent('mouseenter'))
    await vi.waitFor(() => $('[data-test=sync-pill-tooltip]'))
    expect(
      [...$('[data-test=sync-pill-tooltip]').children].map((l) => l.textContent.trim()),
    ).toEqual([
      '3 item(s) waiting to sync.',
      '1 previously failed; will retry.',
      'Last error: server_error: HTTP 500',
      'Click for details.',
    ])

    pill.click()
    await flushPromises()
    expect($('[data-test=sync-details]').querySelectorAll('[data-test=sync-row]')).toHaveLength(3)

    db.rows = []
    await useInventory().refreshLocal()
    await flushPromises()
    expect(document.querySelector('[data-test=sync-pill]')).toBeNull()
  })
})

describe('SyncDetailsDialog', () => {
  const Open = defineComponent(() => {
    const open = ref(true)
    return () =>
      h(SyncDetailsDialog, {
        modelValue: open.value,
        'onUpdate:modelValue': (v: boolean) => (open.value = v),
      })
  })

  function cells(): string[][] {
    return [...document.querySelectorAll('[data-test=sync-row]')].map((tr) =>
      [...tr.querySelectorAll('td')].slice(0, 4).map((td) => td.textContent.trim()),
    )
  }

  it('labels, ages, tries and errors each row', async () => {
    tenant()
    await mountQueue(
      Open,
      [
        row(1, {
          event_type: 'receive',
          created_at: NOW - 24 * 3_600_000,
          attempts: 5,
          last_error: 'invalid_token: Revoked.',
        }),
        row(2, { event_type: 'schedule.weighed_out', created_at: NOW - 60_000, attempts: 4 }),
        row(3, { event_type: 'lot.writeoff', created_at: NOW - 59_000 }),
        row(4, { event_type: 'schedule.create', created_at: NOW + 5_000 }),
      ],
      { connected: false },
    )
    expect(cells()).toEqual([
      ['Receive greens', '1d ago', '5 Capped', 'invalid_token: Revoked.'],
      ['Mark weighed', '1m ago', '4', '—'],
      ['lot.writeoff', '59s ago', '0', '—'],
      ['Schedule roast', '0s ago', '0', '—'],
    ])
    expect(document.querySelectorAll('[data-test=sync-capped]')).toHaveLength(1)
  })

  it('pages 51 rows by 50 and clamps the page when the list shrinks', async () => {
    tenant()
    const { db } = await mountQueue(
      Open,
      Array.from({ length: 51 }, (_, i) => row(i + 1)),
      { connected: false },
    )
    expect($('[data-test=sync-range]').textContent.trim()).toBe('Showing 1–50 of 51')
    $('[data-test=sync-next]').click()
    await flushPromises()
    expect($('[data-test=sync-range]').textContent.trim()).toBe('Showing 51–51 of 51')
    expect(cells()).toHaveLength(1)

    db.rows = db.rows.slice(0, 50)
    await useInventory().refreshLocal()
    await flushPromises()
    expect(document.querySelector('[data-test=sync-pager]')).toBeNull()
    expect(cells()).toHaveLength(50)
  })

  it('holds a row still while its retry runs, then sends it in a pass', async () => {
    let finishReset: () => void = () => undefined
    const sent = tenant(() => Response.json({ data: { id: 9 } }, { status: 201 }))
    const { db } = await mountQueue(Open, [row(1, { attempts: 5 }), row(2, { attempts: 5 })], {
      extra: {
        inventory_outbox_reset_one: (a: Record<string, unknown>) =>
          new Promise((resolve) => {
            finishReset = () => {
              for (const r of db.rows) if (r.event_uuid === a.eventUuid) r.attempts = 0
              resolve(null)
            }
          }),
      },
    })
    const buttons = (i: number) =>
      [
        ...document.querySelectorAll('[data-test=sync-row]')[i].querySelectorAll('button'),
      ] as HTMLButtonElement[]
    buttons(0)[0].click()
    await flushPromises()
    expect(buttons(0).map((b) => b.disabled)).toEqual([true, true])
    expect(buttons(1).map((b) => b.disabled)).toEqual([false, false])

    finishReset()
    await flushPromises()
    expect(sent.filter((s) => s.method === 'POST').map((s) => s.path)).toEqual([
      '/api/bridge/cuppings',
    ])
    expect(db.rows.map((r) => r.event_uuid)).toEqual(['e-2'])
    expect(buttons(0).map((b) => b.disabled)).toEqual([false, false])
  })

  it('discards a row after its confirmation, and "Retry all" resets every row first', async () => {
    const sent = tenant(() => Response.json({ data: { id: 9 } }, { status: 201 }))
    const { db } = await mountQueue(Open, [
      row(1, { attempts: 5 }),
      row(2, { attempts: 5 }),
      row(3, { attempts: 5 }),
    ])
    document.querySelectorAll<HTMLButtonElement>('[data-test=sync-discard]')[1].click()
    await flushPromises()
    const confirmation = $('[data-test=sync-discard-confirm]').textContent
    expect(confirmation).toContain('Discard this event?')
    // it points to what exists: the change made in the tenant itself, not a missing action
    expect(confirmation).toContain(
      'The data on this device stays as it is. If Kalvetra needs the change too, make it there, in your Kalvetra account.',
    )
    expect(confirmation).not.toContain('Preferences')
    $('[data-test=sync-discard-action]').click()
    await flushPromises()
    expect(db.rows.map((r) => r.event_uuid)).toEqual(['e-1', 'e-3'])
    expect(cells()).toHaveLength(2)
    expect(sent.filter((s) => s.method === 'POST')).toEqual([])

    $('[data-test=sync-retry-all]').click()
    await flushPromises()
    expect(sent.filter((s) => s.method === 'POST')).toHaveLength(2)
    expect($('[data-test=sync-empty]').textContent.trim()).toBe(
      'Nothing in the queue. Everything is synced.',
    )
    expect(document.querySelector('[data-test=sync-retry-all]')).toBeNull()
  })
})

describe('retrying capped rows', () => {
  it.each([
    [
      'one row',
      () => {
        $('[data-test=sync-retry]').click()
      },
    ],
    [
      '"Retry all"',
      () => {
        $('[data-test=sync-retry-all]').click()
      },
    ],
  ])('%s shows the reset tries and calms the pill while no pass can run', async (_, retry) => {
    tenant()
    await mountQueue(
      SyncStatusPill,
      [row(1, { attempts: 5, last_error: 'server_error: HTTP 500' })],
      {
        connected: false,
      },
    )
    $('[data-test=sync-pill]').click()
    await flushPromises()
    const tries = () => $('[data-test=sync-row]').querySelectorAll('td')[2].textContent.trim()
    expect(tries()).toBe('5 Capped')
    expect($('[data-test=sync-pill]').dataset.failing).toBe('true')

    retry()
    await flushPromises()
    expect(tries()).toBe('0')
    expect(document.querySelector('[data-test=sync-capped]')).toBeNull()
    expect($('[data-test=sync-pill]').dataset.failing).toBe('false')
  })
})

describe('ReconcileWizardDialog', () => {
  const done = vi.fn()
  const Host = defineComponent(() => {
    const open = ref(true)
    return () =>
      h(ReconcileWizardDialog, {
        modelValue: open.value,
        'onUpdate:modelValue': (v: boolean) => (open.value = v),
        onDone: done,
      })
  })

  beforeEach(() => done.mockClear())

  const step = () => $('[data-test=reconcile]').dataset.step
  const message = () =>
    $('[data-test=reconcile-message], [data-test=reconcile-error]').textContent.trim()
  const pushes = (sent: Sent[]) => sent.filter((s) => s.path === '/api/bridge/sync/push')

  async function choose(which: 'sync' | 'overwrite') {
    $(`[data-test=reconcile-${which}]`).click()
    await flushPromises()
    if (which === 'overwrite') {
      $('[data-test=reconcile-overwrite-confirm]').click()
      await flushPromises()
    }
  }

  it.each([
    [
      'one queued cupping',
      [row(1)],
      [{ event_uuid: 'e-1', ok: true, data: { id: 31 } }],
      'All 1 local events were pushed to Kalvetra.',
      [],
    ],
    [
      'a rejected entry among accepted ones',
      [row(1, { event_type: 'receive' }), row(2, { event_type: 'bean.upsert' }), row(3)],
      [
        { event_uuid: 'e-1', ok: true, data: { lot: { id: 'L-7' }, id: 3 } },
        {
          event_uuid: 'e-2',
          ok: false,
          error: 'validation_failed',
          message: 'brovika_local_supplier_uuid must be resolved',
        },
        { event_uuid: 'e-3', ok: false },
      ],
      '1 events pushed, 2 failed. Failed events stay queued and will retry automatically.',
      [
        ['e-2', 1, 'validation_failed: brovika_local_supplier_uuid must be resolved'],
        ['e-3', 1, 'unknown: '],
      ],
    ],
  ])('"Sync existing data" with %s', async (_, rows, results, text, left) => {
    const sent = tenant((s) =>
      s.path === '/api/bridge/sync/push' ? Response.json({ data: { results } }) : undefined,
    )
    const { shell, db } = await mountQueue(Host, rows, { hold: true })
    await choose('sync')
    expect(step()).toBe('complete')
    expect(message()).toBe(text)
    // as stored: parsed payloads, nothing resolved or added
    expect(pushes(sent).map((s) => s.body)).toEqual([
      {
        events: rows.map((r) => ({
          event_uuid: r.event_uuid,
          type: r.event_type,
          payload: JSON.parse(r.payload) as unknown,
        })),
      },
    ])
    const completions = (shell?.invoke.mock.calls ?? []).filter(
      ([cmd]) => cmd === 'inventory_outbox_complete',
    )
    expect(completions.map(([, a]) => a)).toEqual(
      results
        .filter((r) => r.ok)
        .map((r, i) => ({
          eventUuid: r.event_uuid,
          cloudId: i === 0 && rows.length > 1 ? 'L-7' : 31,
          resultJson: JSON.stringify(r),
        })),
    )
    expect(db.rows.map((r) => [r.event_uuid, r.attempts, r.last_error])).toEqual(left)
    // the cloud refresh follows the push
    expect(sent.slice(1).map((s) => s.path)).toContain('/api/bridge/greens')

    $('[data-test=reconcile-continue]').click()
    expect(done).toHaveBeenCalledTimes(1)
  })

  it('with nothing queued sends no push and reports 0 pushed', async () => {
    const sent = tenant()
    await mountQueue(Host, [], { hold: true })
    await choose('sync')
    expect(pushes(sent)).toEqual([])
    expect(sent.map((s) => s.path)).toContain('/api/bridge/beans')
    expect(message()).toBe('All 0 local events were pushed to Kalvetra.')
  })

  it('a push that cannot reach the tenant ends in its error, and "Continue" still ends the wizard', async () => {
    tenant((s) =>
      s.path === '/api/bridge/sync/push' ? Promise.reject(new TypeError('Load failed')) : undefined,
    )
    const { db } = await mountQueue(Host, [row(1)], { hold: true })
    await choose('sync')
    expect(step()).toBe('error')
    expect(message()).toBe('network_error: Load failed')
    expect(db.rows[0].attempts).toBe(0)
    $('[data-test=reconcile-continue]').click()
    expect(done).toHaveBeenCalledTimes(1)
  })

  it('"Back" returns to the choice; the overwrite empties the inventory and keeps a queued roast', async () => {
    const sent = tenant(() => Response.json({ data: { id: 5 } }, { status: 201 }))
    const { db, shell, release } = await mountQueue(
      Host,
      [
        row(1, { event_type: 'receive' }),
        row(2, { event_type: 'roast.complete', payload: '{"brovika_event_uuid":"s-1"}' }),
      ],
      {
        hold: true,
        extra: {
          // as the native wipe does: the roast's event stays
          inventory_truncate_all: () => {
            db.rows = db.rows.filter((r) => r.event_type === 'roast.complete')
            return null
          },
        },
      },
    )
    $('[data-test=reconcile-overwrite]').click()
    await flushPromises()
    expect(step()).toBe('confirm-overwrite')
    // the warning names what the wipe below deletes and what it keeps, the roast's event included
    expect($('[data-test=reconcile-warning]').textContent.trim()).toBe(
      'This is irreversible. The green coffee on this device (beans, suppliers, locations, lots and receives) and the roast schedule will be deleted, with their queued events. Roasts, coffee profiles and cuppings are kept, and their queued events are still sent.',
    )
    $('[data-test=reconcile-back]').click()
    await flushPromises()
    expect(step()).toBe('choose')

    await choose('overwrite')
    expect(message()).toBe('Local data cleared. Brovika is now in sync with Kalvetra.')
    const invoked = (shell?.invoke.mock.calls ?? []).map(([cmd]) => cmd)
    expect(invoked).toContain('inventory_truncate_all')
    expect(invoked).not.toContain('inventory_outbox_discard_one')
    // the release after the wizard starts the pass that sends the roast, and nothing else
    expect(sent.filter((s) => s.method !== 'GET')).toEqual([])
    release()
    await vi.waitFor(() => {
      expect(db.rows).toEqual([])
    })
    const posts = sent.filter((s) => s.method !== 'GET')
    expect(posts.map((s) => s.path)).toEqual(['/api/bridge/roasts'])
    expect(posts[0].body).toEqual({ brovika_event_uuid: 'e-2' })
  })

  it('a push waits for a running pass and sends only what the pass left', async () => {
    let answerPass: (r: Response) => void = () => undefined
    const sent = tenant((s) => {
      if (s.path === '/api/bridge/cuppings')
        return new Promise<Response>((resolve) => (answerPass = resolve))
      if (s.path === '/api/bridge/sync/push') {
        return Response.json({
          data: { results: [{ event_uuid: 'e-2', ok: true, data: { id: 8 } }] },
        })
      }
      return undefined
    })
    const { db } = await mountQueue(Host, [
      row(1),
      row(2, { event_type: 'receive', payload: '{"bean_id":null}' }),
    ])
    // the second row waits for a bean: the pass sends the first and defers the second
    db.rows[1].payload = JSON.stringify({ brovika_local_bean_uuid: 'b-local' })
    const pass = useInventory().drainOutbox()
    await flushPromises()
    await choose('sync')
    expect(step()).toBe('running')
    expect(pushes(sent)).toEqual([])

    answerPass(Response.json({ data: { id: 4 } }, { status: 201 }))
    await pass
    await vi.waitFor(() => {
      expect(step()).toBe('complete')
    })
    expect(
      pushes(sent).map((s) =>
        (s.body as { events: { event_uuid: string }[] }).events.map((e) => e.event_uuid),
      ),
    ).toEqual([['e-2']])
    expect(sent.filter((s) => s.path === '/api/bridge/cuppings')).toHaveLength(1)
  })

  it('starts at the choice on every opening', async () => {
    tenant()
    const open = ref(true)
    const Reopen = defineComponent(
      () => () =>
        h(ReconcileWizardDialog, {
          modelValue: open.value,
          'onUpdate:modelValue': (v: boolean) => (open.value = v),
        }),
    )
    await mountQueue(Reopen, [], { hold: true })
    await choose('sync')
    expect(step()).toBe('complete')
    open.value = false
    await flushPromises()
    open.value = true
    await flushPromises()
    expect(step()).toBe('choose')
  })
})
