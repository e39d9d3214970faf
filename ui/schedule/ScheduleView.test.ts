import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { LocalScheduleRow } from '../bridge'
import { screenDialogs } from '../app/screenDialogs'
import { useRoastSession } from '../live/useRoastSession'
import { createAppVuetify } from '../plugins/vuetify'
import { setLocale } from '../i18n/i18n'
import { nativeError } from '../testing/fakeShell'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { $, buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import { pagedSchedules } from '../testing/schedulePages'
import ScheduleView from './ScheduleView.vue'
import { startForContext } from './scheduleActions'
import { SCHEDULE_CACHE, useSchedule } from './useSchedule'
import type { ScheduleItem } from './useSchedule'

const HOST = 'acme.kalvetra.com'

function localRow(change: Partial<LocalScheduleRow> = {}): LocalScheduleRow {
  return {
    local_uuid: 'c1f0e8e2-7d0b-4b8e-9a55-0a8c7e5d1001',
    local_num: -1001,
    id: null,
    brovika_event_uuid: 'e1',
    dry_inventory_id: -97,
    bean_name_snapshot: 'Kenya Kiambu',
    green_weight_kg: 12,
    scheduled_date: '2026-05-14',
    scheduled_time: '08:00',
    roaster_id: null,
    assigned_user_id: null,
    roast_profile_id: null,
    roaster_name_snapshot: 'Drum 12',
    operator_name_snapshot: null,
    roast_profile_name_snapshot: null,
    batch_number: '260514-01',
    sync_status: 'pending_push',
    weight_state: 'pending',
    actual_green_kg: null,
    roast_status: 'planned',
    actual_roasted_kg: null,
    created_at: 1,
    ...change,
  }
}

const NO_CHOICES = () => ({ operator: [], machine: [], profile: [] })

const CLOUD_ROW: ScheduleItem = {
  num: 42,
  green: 'Cloud coffee',
  weight: '10 kg',
  date: '2026-05-14',
  time: '09:00',
  status: 'planned',
  weightState: 'pending',
}

// An offline page with these local rows and this schedule cache.
async function openScreen({
  local = [localRow()],
  cache,
  settings = {},
}: {
  local?: LocalScheduleRow[]
  cache?: ScheduleItem[]
  settings?: Record<string, string>
}) {
  const stored: Record<string, string> = {
    'connection.mode': 'offline',
    'connection.host': HOST,
    ...settings,
  }
  if (cache)
    stored[SCHEDULE_CACHE] = JSON.stringify({
      host: HOST,
      fetched_at: Date.now() - 125_000,
      rows: cache,
    })
  const empty = () => []
  const page = await mountWithPage(ScheduleView, {
    mirror: stored,
    shell: {
      settings: stored,
      commands: {
        schedules_list_unsynced: pagedSchedules(() => local),
        schedules_list_choices: NO_CHOICES,
        inventory_beans_list: empty,
        inventory_warehouse_locations_list: empty,
        inventory_dry_inventory_list: empty,
        inventory_suppliers_list: empty,
        inventory_outbox_pending: empty,
      },
    },
  })
  await vi.waitFor(() => {
    expect(document.querySelectorAll('[data-test=schedule-row]').length).toBe(
      Math.min(50, local.length + (cache?.length ?? 0)),
    )
  })
  return page
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => {})
  vi.spyOn(console, 'error').mockImplementation(() => {})
})

afterEach(() => {
  useRoastSession().reset()
  unmountAll()
  vi.restoreAllMocks()
})

describe('schedule screen', () => {
  it('a visit while connected fetches the cloud list once', async () => {
    const fetch = vi.fn<typeof globalThis.fetch>(() => Promise.resolve(Response.json({ data: [] })))
    vi.stubGlobal('fetch', fetch)
    const lists = () =>
      fetch.mock.calls.filter(([url]) => typeof url === 'string' && url.endsWith('/schedule/today'))
    const empty = () => []
    const page = await mountWithPage(ScheduleView, {
      mirror: LINKED_SETTINGS,
      shell: {
        settings: LINKED_SETTINGS,
        secrets: LINKED_SECRETS,
        commands: {
          schedules_list_unsynced: pagedSchedules(empty),
          schedules_list_choices: NO_CHOICES,
        },
      },
    })
    await vi.waitFor(() => {
      expect(lists()).toHaveLength(1)
    })
    await flushPromises()
    expect(lists()).toHaveLength(1)
    // the next visit, with the store already running
    const again = mount(ScheduleView, {
      attachTo: document.body,
      global: { plugins: [page.i18n, createAppVuetify(), screenDialogs] },
    })
    await flushPromises()
    expect(lists()).toHaveLength(2)
    again.unmount()
    vi.unstubAllGlobals()
  })

  it('pages run from the batches made here into the cloud rows; the filters reach both', async () => {
    const local = Array.from({ length: 70 }, (_, i) =>
      localRow({
        local_num: -1001 - i,
        local_uuid: `u${i}`,
        batch_number: `L-${i}`,
        roast_status: i === 69 ? 'completed' : 'planned',
        created_at: i,
      }),
    )
    const cloud = Array.from({ length: 51 }, (_, i) => ({
      ...CLOUD_ROW,
      num: 100 + i,
      batchNumber: `C-${i}`,
      operator: i === 0 ? 'Ada' : undefined,
    }))
    const page = await openScreen({ local, cache: cloud })
    const shown = () => [...document.querySelectorAll('[data-test=schedule-row]')]
    const batches = () => shown().map((row) => row.children[3].textContent.trim())
    const count = () => $('[data-test=filter-count]').textContent
    const next = async () => {
      $('[data-testid=pager-next]').click()
      await vi.waitFor(() => {
        expect(page.shell?.invoke).toHaveBeenCalled()
      })
      await flushPromises()
    }
    // the completed batch is hidden: 69 local, then 51 cloud rows
    expect(count()).toContain('120')
    expect(batches()).toEqual(local.slice(0, 50).map((row) => row.batch_number))
    await next()
    expect(batches()).toEqual([
      ...local.slice(50, 69).map((row) => row.batch_number),
      ...cloud.slice(0, 31).map((row) => row.batchNumber),
    ])
    await next()
    expect(batches()).toEqual(cloud.slice(31).map((row) => row.batchNumber))

    // A search is asked of the database and held to the cloud rows alike, from page 1.
    const search = $('[data-test=filter-search] input') as HTMLInputElement
    search.value = '-6'
    search.dispatchEvent(new Event('input'))
    await vi.waitFor(() => {
      expect(batches()).toEqual([
        'L-6',
        'L-60',
        'L-61',
        'L-62',
        'L-63',
        'L-64',
        'L-65',
        'L-66',
        'L-67',
        'L-68',
        'C-6',
      ])
    })
    expect(count()).toContain('11')
    expect(page.shell?.invoke).toHaveBeenCalledWith('schedules_list_unsynced', {
      page: { offset: 0, limit: 50, search: '-6' },
    })
    // The operator's choices are the cloud's and the database's names together.
    expect(page.shell?.invoke).toHaveBeenCalledWith('schedules_list_choices', undefined)
  })

  it('a return visit draws its kept page before the database answers again', async () => {
    const page = await openScreen({})
    unmountAll()
    let answer: (value: unknown) => void = () => {}
    page.shell?.invoke.mockImplementation(
      (cmd: string) =>
        new Promise((resolve) => {
          if (cmd === 'schedules_list_unsynced') answer = resolve
          else resolve(cmd === 'schedules_list_choices' ? NO_CHOICES() : [])
        }),
    )
    mount(ScheduleView, {
      attachTo: document.body,
      global: { plugins: [page.i18n, createAppVuetify(), screenDialogs] },
    })
    await flushPromises()
    expect(page.shell?.invoke).toHaveBeenCalledWith('schedules_list_unsynced', {
      page: { offset: 0, limit: 50 },
    })
    expect(document.querySelectorAll('[data-test=schedule-row]')).toHaveLength(1)
    answer({ rows: [], total: 0 })
  })

  it('offline with cached cloud rows: the banner tells their age', async () => {
    await openScreen({ cache: [CLOUD_ROW] })
    expect($('[data-test=offline-banner]').textContent).toContain('2 minutes ago')
  })

  it('in German the date and weight columns are written the German way', async () => {
    await openScreen({
      local: [
        localRow(),
        localRow({ local_num: -1002, weight_state: 'weighed_out', actual_green_kg: 11.96 }),
      ],
      cache: [{ ...CLOUD_ROW, weight: '9.5 kg (2 bags)' }],
    })
    try {
      await setLocale('de-DE')
      await flushPromises()
      const cells = [...document.querySelectorAll('[data-test=schedule-row]')].map((row) =>
        [0, 5].map((column) => row.children[column].textContent.trim()),
      )
      expect(cells).toEqual(
        expect.arrayContaining([
          ['14. Mai 2026', '12,0 kg'],
          ['14. Mai 2026', '11,96 kg'],
          ['14. Mai 2026', '9.5 kg (2 bags)'],
        ]),
      )
    } finally {
      await setLocale('en-GB')
    }
  })

  it('offline with local rows only: no banner, as those rows are current', async () => {
    await openScreen({})
    expect(document.querySelector('[data-test=offline-banner]')).toBeNull()
  })

  it('Enter on a row opens its dialog; a local batch cannot be edited and says why', async () => {
    await openScreen({})
    const row = $('[data-test=schedule-row]')
    row.focus()
    row.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
    await flushPromises()
    await vi.waitFor(() => {
      expect(document.querySelector('[data-test=schedule-row-dialog]')).not.toBeNull()
    })
    expect(buttonNamed('Edit').disabled).toBe(true)
    expect($('[data-test=edit-hint]').textContent).toContain(
      'once the batch is in the cloud and you are connected',
    )
  })

  it('a failed local weigh-out shows "Could not save the change" and the row stays unweighed', async () => {
    const page = await openScreen({})
    page.shell?.invoke.mockImplementation(async (cmd: string, args?: unknown) => {
      await Promise.resolve()
      if (cmd === 'schedules_mark_weighed_local') return nativeError('schedule not found')
      if (cmd === 'schedules_list_unsynced')
        return pagedSchedules(() => [localRow()])(args as Record<string, unknown>)
      if (cmd === 'schedules_list_choices') return NO_CHOICES()
      return []
    })
    $('[data-test=schedule-row] td').click()
    await vi.waitFor(() => {
      expect(document.querySelector('[data-test=action-mark-weighed]')).not.toBeNull()
    })
    buttonNamed('Mark Weighed').click()
    await vi.waitFor(() => {
      expect($('[data-test=local-snackbar]').textContent).toContain(
        'Could not save the change: schedule not found',
      )
    })
    expect($('[data-test=schedule-row]').textContent).toContain('Planning')
  })

  it('the weighing list reads a weight by the page language and says why it refuses one', async () => {
    const cases = [
      { typed: '12,5', refusal: '', asked: /mit 12,5 kg/ },
      { typed: '12.5', refusal: '', asked: /mit 12,5 kg/ },
      { typed: '12x', refusal: 'Zahl', asked: null },
      { typed: '0', refusal: '0', asked: null },
    ]
    try {
      for (const c of cases) {
        await openScreen({ settings: { 'weigh.scope': 'all' } })
        await setLocale('de-DE')
        $('[data-test=open-weighing-list]').click()
        await vi.waitFor(() => {
          expect(document.querySelector('[data-test=weigh-actual] input')).not.toBeNull()
        })
        const input = $('[data-test=weigh-actual] input') as HTMLInputElement
        expect(input.value, 'the batch weight, as the language writes it').toBe('12')
        input.value = c.typed
        input.dispatchEvent(new Event('input'))
        await flushPromises()
        const confirm = $('[data-test=weigh-confirm]') as HTMLButtonElement
        const refusal = document.querySelector('[data-test=weigh-refusal]')
        expect([confirm.disabled, refusal !== null], c.typed).toEqual([
          c.asked === null,
          !!c.refusal,
        ])
        if (c.refusal) {
          expect(refusal?.textContent).toContain(c.refusal)
          expect(input.getAttribute('aria-invalid')).toBe('true')
        }
        input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true }))
        await flushPromises()
        const asked = document.querySelector('[data-test=weigh-confirm-dialog]')
        if (c.asked) expect(asked?.textContent, c.typed).toMatch(c.asked)
        else expect(asked, `${c.typed} is never asked about`).toBeNull()
        unmountAll()
      }
    } finally {
      await setLocale('en-GB')
    }
  })

  it('Start hands the batch to the live session, and is held while another roast runs', async () => {
    const cases = [
      { running: false, label: 'Start', disabled: false },
      { running: true, label: 'Roast in progress', disabled: true },
    ]
    for (const c of cases) {
      await openScreen({ local: [localRow({ weight_state: 'weighed_out' })] })
      const session = useRoastSession()
      if (c.running) session.recordEvent('charge')
      $('[data-test=schedule-row] td').click()
      await vi.waitFor(() => {
        expect(document.querySelector('[data-test=action-start]')).not.toBeNull()
      })
      const start = $('[data-test=action-start]') as HTMLButtonElement
      expect([start.textContent.trim(), start.disabled]).toEqual([c.label, c.disabled])
      if (!c.running) {
        const row = useSchedule().schedule.value[0]
        start.click()
        await flushPromises()
        expect(session.context.value).toEqual(startForContext(row))
        expect(session.context.value).toMatchObject({
          scheduleId: null,
          scheduleLocalUuid: '-1001',
          beanName: 'Kenya Kiambu',
        })
      }
      session.reset()
      unmountAll()
    }
  })
})
