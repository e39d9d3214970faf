import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { LocalScheduleRow } from '../bridge'
import { currentLocale, setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import { SCHEDULE_CACHE } from '../schedule/useSchedule'
import type { ScheduleItem } from '../schedule/useSchedule'
import { useAppMode } from '../shared/useAppMode'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import LiveRoastWaiting from './LiveRoastWaiting.vue'
import { appendLiveSample } from './liveSamples'
import { useRoastSession } from './useRoastSession'

const HOST = 'acme.kalvetra.com'
const TODAY = '2026-05-14'
const TOMORROW = '2026-05-15'

function localRow(change: Partial<LocalScheduleRow> = {}): LocalScheduleRow {
  return {
    local_uuid: 'c1f0e8e2-7d0b-4b8e-9a55-0a8c7e5d1002',
    local_num: -1002,
    id: null,
    brovika_event_uuid: 'e2',
    dry_inventory_id: -97,
    bean_name_snapshot: 'Kenya Kiambu',
    green_weight_kg: 12,
    scheduled_date: TODAY,
    scheduled_time: null,
    roaster_id: null,
    assigned_user_id: null,
    roast_profile_id: null,
    roaster_name_snapshot: 'Drum 12',
    operator_name_snapshot: 'Ana',
    roast_profile_name_snapshot: 'City+',
    batch_number: '260514-02',
    sync_status: 'pending_push',
    weight_state: 'weighed_out',
    actual_green_kg: null,
    roast_status: 'planned',
    actual_roasted_kg: null,
    created_at: 1,
    ...change,
  }
}

function cloudRow(change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num: 42,
    green: 'Cloud coffee',
    weight: '10 kg',
    date: TODAY,
    time: '09:00',
    status: 'planned',
    weightState: 'weighed_out',
    ...change,
  }
}

// An offline page with these local rows and cached cloud rows.
async function openWaiting({
  local = [],
  cloud = [],
  settings = {},
}: {
  local?: LocalScheduleRow[]
  cloud?: ScheduleItem[]
  settings?: Record<string, string>
}) {
  const stored: Record<string, string> = {
    'connection.mode': 'offline',
    'connection.host': HOST,
    [SCHEDULE_CACHE]: JSON.stringify({ host: HOST, fetched_at: 1, rows: cloud }),
    ...settings,
  }
  const empty = () => []
  const page = await mountWithPage(LiveRoastWaiting, {
    mirror: stored,
    shell: {
      settings: stored,
      commands: {
        schedules_list_unsynced: () => local,
        inventory_beans_list: empty,
        inventory_warehouse_locations_list: empty,
        inventory_dry_inventory_list: empty,
        inventory_suppliers_list: empty,
        inventory_outbox_pending: empty,
      },
    },
  })
  await flushPromises()
  return page
}

const text = (selector: string) => $(selector).textContent.trim()

beforeEach(() => {
  // The calendar day is fixed; timers stay real so that promises settle as on the page.
  vi.useFakeTimers({ toFake: ['Date'] })
  vi.setSystemTime(new Date(2026, 4, 14, 10, 30))
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  useRoastSession().reset()
  unmountAll()
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('the next batch', () => {
  it.each([
    {
      name: "today's batch without a time comes before tomorrow's at 08:00",
      local: [
        localRow({ local_num: -1001, scheduled_date: TOMORROW, scheduled_time: '08:00' }),
        localRow(),
      ],
      cloud: [],
      when: 'Today',
      green: 'Kenya Kiambu',
      details: '260514-02 · 12.0 kg · City+ · Drum 12 · Ana',
    },
    {
      name: 'tomorrow is written out, with its time; rows not weighed out or closed are passed over',
      local: [
        localRow({ local_num: -1001, weight_state: 'pending' }),
        localRow({ local_num: -1003, roast_status: 'completed' }),
        localRow({ local_num: -1004, roast_status: 'roasted' }),
        localRow({ local_num: -1005, roast_status: 'cancelled' }),
        localRow({ scheduled_date: TOMORROW, scheduled_time: '08:00', actual_green_kg: 11.96 }),
      ],
      cloud: [cloudRow({ status: 'active' })],
      when: 'May 15, 2026 · 08:00',
      green: 'Kenya Kiambu',
      details: '260514-02 · 12.0 kg · City+ · Drum 12 · Ana',
    },
    {
      name: 'within a day, a batch without a time comes after one with a time',
      local: [localRow()],
      cloud: [cloudRow({ time: '13:00', weight: '9.5 kg' })],
      when: 'Today · 13:00',
      green: 'Cloud coffee',
      details: '— · 9.5 kg · — · — · —',
    },
    {
      name: 'a cloud batch with its time; missing details read as dashes',
      local: [localRow({ scheduled_date: TOMORROW })],
      cloud: [cloudRow({ weight: '500 g' })],
      when: 'Today · 09:00',
      green: 'Cloud coffee',
      details: '— · 500 g · — · — · —',
    },
  ])('$name', async ({ local, cloud, when, green, details }) => {
    await openWaiting({ local, cloud })
    expect(text('[data-test=live-waiting] h2')).toBe('Ready when you are.')
    expect(text('[data-test=next-batch] .text-overline')).toBe('Next up')
    expect(text('[data-test=next-when]')).toBe(when)
    expect(text('[data-test=next-batch] .green')).toBe(green)
    expect(text('[data-test=next-details]')).toBe(details)
  })

  it('in German the day and the weights are written the German way', async () => {
    const before = currentLocale() as LocaleCode
    try {
      await openWaiting({
        local: [
          localRow({ scheduled_date: TOMORROW, scheduled_time: '08:00', actual_green_kg: 11.5 }),
        ],
      })
      await setLocale('de-DE')
      await flushPromises()
      expect(text('[data-test=next-when]')).toBe('15. Mai 2026 · 08:00')
      expect(text('[data-test=next-details]')).toBe('260514-02 · 11,5 kg · City+ · Drum 12 · Ana')
    } finally {
      await setLocale(before)
    }
  })

  it('an empty schedule offers to schedule a roast and the Quick Start guide', async () => {
    const { wrapper } = await openWaiting({ local: [localRow({ weight_state: 'pending' })] })
    expect(text('[data-test=live-waiting] h2')).toBe('Nothing scheduled.')
    expect(document.querySelector('[data-test=next-batch]')).toBeNull()
    expect(text('[data-test=schedule-roast]')).toBe('Schedule a roast')
    $('[data-test=quick-start]').click()
    expect(wrapper.emitted('openHelp')).toEqual([['quickstart']])
  })
})

describe('Start now', () => {
  it('a local batch starts by its number as text, with no cloud id, and opens the cockpit', async () => {
    await openWaiting({ local: [localRow()] })
    $('[data-test=start-now]').click()
    await flushPromises()
    expect(useRoastSession().context.value).toMatchObject({
      scheduleId: null,
      scheduleLocalUuid: '-1002',
      beanName: 'Kenya Kiambu',
      dryInventoryId: -97,
      profileName: 'City+',
      machineName: 'Drum 12',
      operatorName: 'Ana',
      targetGreenKg: 12,
      batchNumber: '260514-02',
    })
    expect(useAppMode().liveState.value).toBe('active')
  })

  it.each([
    { weight: '500 g', actual: undefined, kg: 0.5 },
    { weight: '12.5 kg (2 bags)', actual: undefined, kg: 12.5 },
    { weight: '12.5 kg (2 bags)', actual: 12.46, kg: 12.46 },
    { weight: 'to be weighed', actual: undefined, kg: null },
  ])(
    'a cloud batch of "$weight" (weighed $actual) roasts $kg kg',
    async ({ weight, actual, kg }) => {
      await openWaiting({ cloud: [cloudRow({ weight, actualGreenKg: actual })] })
      $('[data-test=start-now]').click()
      await flushPromises()
      expect(useRoastSession().context.value).toMatchObject({
        scheduleId: 42,
        scheduleLocalUuid: null,
        targetGreenKg: kg,
      })
    },
  )

  it.each([
    { name: 'on the card', local: [localRow()] },
    { name: 'in place of "Schedule a roast"', local: [] },
  ])('a running roast stays reachable $name and keeps its own batch', async ({ local }) => {
    await openWaiting({ local })
    const session = useRoastSession()
    session.startFor({ scheduleLocalUuid: '-1001', beanName: 'Other' })
    session.recordEvent('charge')
    await flushPromises()

    const button = $('[data-test=start-now]') as HTMLButtonElement
    expect(button.textContent.trim()).toBe('Roast in progress')
    expect(button.disabled).toBe(false)
    expect(document.querySelector('[data-test=schedule-roast]')).toBeNull()
    button.click()
    await flushPromises()
    expect(useAppMode().liveState.value).toBe('active')
    expect(session.status.value).toBe('roasting')
    expect(session.context.value?.scheduleLocalUuid).toBe('-1001')
  })
})

describe('the charge auto-start while waiting', () => {
  // A preheated roaster holding 200 degrees, then cold beans dropped in.
  function charge(): void {
    const bt = [200.5, 199.5, 200, 201, 199, 200, 200, 200, 200, 199, 190, 180, 172]
    bt.forEach((btC, t) => {
      appendLiveSample({
        timestampMs: 1_000_000 + t * 1000,
        elapsedSeconds: t,
        btC,
        etC: 220,
        rorCPerMin: 0,
        gasPct: null,
        fanPct: null,
        drumRpm: null,
        inletC: null,
        stackC: null,
        damperPct: null,
        state: 3,
      })
    })
  }

  it.each<{ name: string; settings: Record<string, string>; leave: boolean; starts: boolean }>([
    { name: 'records CHARGE and opens the cockpit', settings: {}, leave: false, starts: true },
    {
      name: 'is off when the setting says so',
      settings: { 'charge.autoStartEnabled': 'false' },
      leave: false,
      starts: false,
    },
    { name: 'stops watching once the screen is left', settings: {}, leave: true, starts: false },
  ])('$name', async ({ settings, leave, starts }) => {
    const { wrapper } = await openWaiting({
      settings: { 'autoDetect.enabled': 'false', ...settings },
    })
    if (leave) wrapper.unmount()
    charge()
    await flushPromises()
    expect(useRoastSession().status.value).toBe(starts ? 'roasting' : 'idle')
    expect(useAppMode().liveState.value).toBe(starts ? 'active' : 'idle')
  })
})
