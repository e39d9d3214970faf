import { nextTick } from 'vue'
import { afterAll, afterEach, describe, expect, it, vi } from 'vitest'
import type { RoastListRow } from '../bridge'
import { removeFakeShell } from '../testing/fakeShell'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import { i18n, setLocale } from '../i18n/i18n'
import type { ChartSeries, RoastChartOption } from '../charts/roastChartOption'
import { chartXMax } from '../charts/eventMarkers'
import { scoreText } from '../cuppings/cuppingRows'
import { defaultProfileName, profileValues } from './profileFromRoast'
import {
  analysisFigures,
  compareCandidates,
  readRoastRecord,
  referenceProfile,
  roastTurningPoint,
} from './roastDetail'
import RoastDetailDialog from './RoastDetailDialog.vue'
import { toRoastTableRow } from './roastRows'
import type { RoastTableRow } from './roastRows'
import { buildRoastList, toRoastListItem } from './useRoasts'

process.env.TZ = 'UTC'

// The canvas is not what these tests look at, and the test page has none.
vi.mock('../charts/RoastChart.vue', () => ({ default: { name: 'RoastChart', render: () => null } }))

function listRow(i: number, change: Partial<RoastListRow> = {}): RoastListRow {
  return {
    localUuid: `r${i}`,
    brovikaEventUuid: null,
    roastScheduleId: null,
    beanName: 'Kenya',
    profileName: null,
    machineName: i % 2 ? 'Drum 12' : 'Drum 5',
    operatorName: null,
    batchNumber: `B-${i}`,
    totalSeconds: 600,
    greenWeightKg: 12,
    roastedWeightKg: null,
    weightLossPct: null,
    startedAt: `2025-05-${String(i + 1).padStart(2, '0')}T08:00:00Z`,
    droppedAt: null,
    createdAt: i,
    ...change,
  }
}
const items = Array.from({ length: 25 }, (_, i) => toRoastListItem(listRow(i)))
const rowOf = (i: number, change: Partial<RoastListRow> = {}): RoastTableRow =>
  toRoastTableRow(toRoastListItem(listRow(i, change)), 'en-GB')

describe('the turning point', () => {
  const falling = (until: number, n = 10) =>
    Array.from({ length: n }, (_, i) => (i <= until ? 200 - i : 200 - until + (i - until)))
  it.each([
    ['lowest at 50 %', falling(5), { time: 5, temp: 195 }],
    ['lowest at 70 %: none', falling(7), null],
    ['fewer than 3 temperatures', [200, 190], null],
    ['the first of equal lows', [200, 150, 150, 170], { time: 1, temp: 150 }],
    ['no bean temperature in the first sample', [NaN, 180, 150, 170, 190], { time: 2, temp: 150 }],
    ['no bean temperature at all', [NaN, NaN, NaN], null],
  ])('%s', (_, bt, tp) => {
    expect(
      roastTurningPoint(
        bt.map((__, i) => i),
        bt,
      ),
    ).toEqual(tp)
  })
})

describe('the figures', () => {
  const ev = (list: [string, number][]) => list.map(([type, time]) => ({ type, time }))
  it.each([
    [
      'charge 0, FC 480, drop 600',
      ev([
        ['charge', 0],
        ['firstCrackStart', 480],
        ['drop', 600],
      ]),
      [0, 700],
      '10:00',
      '20%',
    ],
    ['no drop: the last time, no ratio', ev([['firstCrackStart', 480]]), [0, 512.7], '8:32', '—'],
    ['no events, no curve', [], [], '—', '—'],
  ])('%s', (_, events, timex, total, ratio) => {
    const f = analysisFigures(events, timex, { time: 65, temp: 92.6 })
    expect([f.totalTime, f.devRatio, f.turningPoint]).toEqual([total, ratio, '1:05 · 93°'])
  })

  it.each([
    [455, 780],
    [800, 840],
    [null, 780],
  ])('a curve ending at %s s has the x extent %s', (last, extent) => {
    expect(chartXMax(last === null ? [] : [0, last])).toBe(extent)
  })
})

describe('the record', () => {
  it('a manual roast draws its lanes to drop_seconds, the last step held, without turning point', () => {
    const d = readRoastRecord({
      samples: [],
      setpoints: [
        { t: 300, gas: 60, fan: 40, drum: 50 },
        { t: 0, gas: 30, fan: 20, drum: 50 },
      ],
      drop_seconds: 540,
      total_seconds: 540,
      events: [{ type: 'charge', time_seconds: 0 }, { type: 'drop' }],
      meta: { notes: 'bright' },
      target: { kind: 'roast', localUuid: 'x', name: 'Last week' },
    })
    expect(d.curve.timex).toEqual([0, 300, 540])
    expect(d.curve.gas).toEqual([30, 60, 60])
    expect(d.curve.bt).toEqual([])
    expect(roastTurningPoint(d.curve.timex, d.curve.bt)).toBeNull()
    expect(d.events).toEqual([{ type: 'charge', time: 0 }])
    expect([d.notes, d.target?.name]).toEqual(['bright', 'Last week'])
  })

  it('samples take a lane from the setpoint in force when they lack it', () => {
    const d = readRoastRecord({
      samples: [{ t: 10, bt: 150, gas: 40 }, { t: 95, bt: 160 }, { t: 'x' }],
      setpoints: [
        { t: 0, gas: 30 },
        { t: 90, gas: 50 },
      ],
      target: { kind: 'blend', localUuid: 'x' },
    })
    expect([d.curve.timex, d.curve.gas, d.curve.ror, d.target]).toEqual([
      [10, 95],
      [40, 50],
      [0, 0],
      null,
    ])
  })

  it('an unreadable record is an empty curve', () => {
    expect(readRoastRecord([1, 2]).curve.timex).toEqual([])
  })
})

describe('comparison candidates', () => {
  it.each([
    ['recent on the roast’s machine', rowOf(3), 'recent', 10, true, 'r23'],
    [
      'recent without machine: all machines',
      rowOf(3, { machineName: null }),
      'recent',
      10,
      false,
      'r24',
    ],
    ['all of the coffee', rowOf(3), 'all', 24, false, 'r24'],
  ] as const)('%s', (_, row, scope, shown, byMachine, first) => {
    const list = compareCandidates(items, row, scope)
    expect([list.shown.length, list.total, list.byMachine, list.shown[0].localUuid]).toEqual([
      shown,
      24,
      byMachine,
      first,
    ])
    expect(list.shown.some((i) => i.localUuid === 'r3')).toBe(false)
  })

  it('come in the order of the roasts list, an undated roast last', () => {
    const archive = [
      listRow(1, { startedAt: null }),
      listRow(2),
      listRow(3, { startedAt: '2025-05-02T09:30:00Z' }),
      listRow(4),
      listRow(5),
    ]
    const listed = buildRoastList(archive, [], new Map())
    const shown = compareCandidates(listed, rowOf(5), 'all').shown.map((i) => i.localUuid)
    expect(shown).toEqual(['r4', 'r2', 'r3', 'r1'])
    expect(shown).toEqual(listed.map((i) => i.localUuid).filter((id) => id !== 'r5'))
  })

  it('the reference profile is matched by trimmed name in any case', () => {
    const row = rowOf(1, { profileName: ' Kenya Light ' })
    const profile = {
      name: 'kenya light',
      curve_points: '{"samples":[{"t":0,"bt":200},{"t":60,"bt":150}]}',
    }
    expect(referenceProfile(row, [profile as never])).toEqual({
      name: 'kenya light',
      timex: [0, 60],
      bt: [200, 150],
    })
    expect(referenceProfile(row, [{ ...profile, curve_points: null } as never])).toBeNull()
  })
})

describe('save as profile', () => {
  const record = {
    green_weight_kg: null,
    first_crack_start_seconds: 512.7,
    drop_seconds: 620,
    weight_loss_pct: null,
    samples: [
      { t: 30, bt: 190 },
      { t: -60, bt: 150 },
      { t: 0, bt: 'x' },
      { t: 620, bt: 212.4 },
    ],
    events: [{ type: 'charge', time_seconds: 0 }],
  }
  it('values from the record, the row where the record has none', () => {
    const row = { ...rowOf(1), greenKg: 12, lossPct: -1.5 }
    const v = profileValues(record, row)
    expect(v).toMatchObject({
      default_green_weight: 12,
      // at CHARGE: the first sample from time 0 with a bean temperature, not the preheat before
      target_charge_temperature: 190,
      target_drop_temperature: 212.4,
      target_first_crack_time_seconds: 513,
      target_development_time_seconds: 107,
      target_loss_percent: -1.5,
    })
    expect(v.curve_points).toEqual({
      samples: record.samples,
      setpoints: [],
      events: record.events,
    })
    expect(profileValues(null, null).curve_points).toBeNull()
  })

  it('a roast with a pre-roll keeps what the dialog shows, rounded as shown', () => {
    const v = profileValues(
      {
        green_weight_kg: 12.3456,
        first_crack_start_seconds: 480.6,
        drop_seconds: 601.2,
        weight_loss_pct: 14.26,
        samples: [
          { t: -58, bt: 177.32413 },
          { t: -1, bt: 175.9 },
          { t: 0, bt: 102.6123 },
          { t: 301, bt: 150.1 },
          { t: 601.2, bt: 92.47093 },
        ],
      },
      null,
    )
    expect(v).toMatchObject({
      default_green_weight: 12.35,
      target_charge_temperature: 102.6,
      target_drop_temperature: 92.5,
      target_first_crack_time_seconds: 481,
      target_development_time_seconds: 121,
      target_loss_percent: 14.3,
    })
  })

  // The name the field starts with is in the page's language; the coffee keeps its own.
  it.each([
    ['en-GB', ['Kenya profile', 'Profile from 57', 'Saved profile']],
    ['de-DE', ['Profil Kenya', 'Profil aus Röstung 57', 'Gespeichertes Profil']],
    ['ja-JP', ['Kenya のプロファイル', '焙煎 57 のプロファイル', '保存したプロファイル']],
  ] as const)('names %s', async (locale, names) => {
    await setLocale(locale)
    try {
      const t = i18n.global.t as (key: string, named: Record<string, unknown>) => string
      const rows = [rowOf(1), rowOf(1, { beanName: null, roastScheduleId: 57 }), null]
      expect(rows.map((row) => defaultProfileName(row, t))).toEqual(names)
    } finally {
      await setLocale('en-GB')
    }
  })
})

describe('RoastDetailDialog', () => {
  afterAll(() => setLocale('en-GB'))
  afterEach(() => {
    unmountAll()
    removeFakeShell()
    vi.useRealTimers()
  })

  const payload = (change: Record<string, unknown> = {}) =>
    JSON.stringify({
      samples: Array.from({ length: 20 }, (_, i) => ({
        t: i * 30,
        bt: i < 3 ? 200 - i * 50 : 100 + i,
      })),
      events: [
        { type: 'charge', time_seconds: 0 },
        { type: 'firstCrackStart', time_seconds: 480 },
        { type: 'drop', time_seconds: 600 },
      ],
      ...change,
    })

  it('says the target is loading while its roast is read, then shows its legend', async () => {
    let answer: (value: unknown) => void = () => {}
    const targetRead = new Promise((resolve) => {
      answer = resolve
    })
    await mountWithPage(RoastDetailDialog, {
      shell: {
        commands: {
          roasts_list: () => [],
          roasts_get: (a) =>
            a.localUuid === 'ref'
              ? targetRead
              : { payload: payload({ target: { kind: 'roast', localUuid: 'ref', name: 'Ref' } }) },
          coffee_profiles_list: () => [],
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
      props: { modelValue: true, roast: rowOf(0) },
    })
    const strip = () => document.querySelector('[data-test="roast-target"]')?.textContent.trim()
    await vi.waitFor(() => {
      expect(strip()).toBe('Loading target Ref…')
    })
    answer({ payload: payload() })
    await vi.waitFor(() => {
      expect(strip()).toBe('Target: Ref')
    })
  })

  // The table and the detail show one text: no cupping is a dash, a cupping scored 0 is 0.
  it.each([
    [null, '—'],
    [0, '0.00'],
    [86.25, '86.25'],
  ])('score %s reads %s in the table and the detail', async (score, text) => {
    await mountWithPage(RoastDetailDialog, {
      shell: {
        commands: {
          roasts_list: () => [],
          roasts_get: () => ({ payload: payload() }),
          coffee_profiles_list: () => [],
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
      props: { modelValue: true, roast: { ...rowOf(0), score } },
    })
    const cells = [...document.querySelectorAll('[data-test="roast-hero"]')].map((cell) =>
      [...cell.children].map((part) => part.textContent.trim()),
    )
    expect(cells).toContainEqual(['Score', text])
    expect(scoreText(score)).toBe(text)
  })

  // The chart's names follow the page's language, as the cockpit's do; the stored keys stay.
  it.each([
    ['en-GB', ['CHARGE · 0:00', 'FC · 8:00', '2C · 9:00', 'DROP · 10:00'], 'TP 1:00', 'Target BT'],
    [
      'de-DE',
      ['EINFÜLLEN · 0:00', '1. CRACK · 8:00', '2. CRACK · 9:00', 'AUSWURF · 10:00'],
      'WENDEPUNKT 1:00',
      'Ziel-BT',
    ],
    [
      'ja-JP',
      ['投入 · 0:00', '1ハゼ · 8:00', '2ハゼ · 9:00', '排出 · 10:00'],
      '中点 1:00',
      '目標BT',
    ],
  ] as const)(
    '%s names the events, the turning point and the target on the chart',
    async (locale, marks, turningPoint, targetBt) => {
      const events = [
        { type: 'charge', time_seconds: 0 },
        { type: 'firstCrackStart', time_seconds: 480 },
        { type: 'secondCrackStart', time_seconds: 540 },
        { type: 'drop', time_seconds: 600 },
      ]
      const { wrapper } = await mountWithPage(RoastDetailDialog, {
        shell: {
          commands: {
            roasts_list: () => [],
            roasts_get: (a) =>
              a.localUuid === 'ref'
                ? { payload: payload() }
                : {
                    payload: payload({
                      events,
                      target: { kind: 'roast', localUuid: 'ref', name: 'Ref' },
                    }),
                  },
            coffee_profiles_list: () => [],
            cuppings_list: () => [],
            schedules_list_unsynced: () => [],
          },
        },
        props: { modelValue: true, roast: rowOf(0) },
      })
      await setLocale(locale)
      const option = () =>
        wrapper.findComponent({ name: 'AnalysisChartFrame' }).props('option') as RoastChartOption
      await vi.waitFor(() => {
        expect(option().series.some((s) => s.id === 'g-bt')).toBe(true)
      })
      const series = (id: string) => option().series.find((s) => s.id === id) as ChartSeries
      const lines = (series('s-markers').markLine as { data: { label: { formatter: string } }[] })
        .data
      expect(lines.map((l) => l.label.formatter)).toEqual(marks)
      const dots = (series('s-dots').data as { label: { formatter: () => string } }[]).map((d) =>
        d.label.formatter(),
      )
      expect(dots.sort()).toEqual([turningPoint, ...marks.map((m) => m.replace(' · ', ' '))].sort())
      const tooltip = option().tooltip as { formatter: (p: unknown) => string }
      expect(tooltip.formatter([{ axisValue: 300 }])).toContain(`${targetBt} 110°`)
      // The list under the chart keeps the stored order and colours, named in full.
      expect(document.querySelectorAll('[data-test="roast-events"] .event-name')).toHaveLength(4)
    },
  )

  it('a fifth compare is refused with a hint for 3.2 s; a lost target says so', async () => {
    const archive = Array.from({ length: 6 }, (_, i) => listRow(i, { machineName: 'Drum 12' }))
    await mountWithPage(RoastDetailDialog, {
      shell: {
        commands: {
          roasts_list: () => archive,
          roasts_get: (a) =>
            a.localUuid === 'gone'
              ? null
              : {
                  payload: payload({
                    target: { kind: 'roast', localUuid: 'gone', name: 'Old one' },
                  }),
                },
          coffee_profiles_list: () => [],
          cuppings_list: () => [],
          schedules_list_unsynced: () => [],
        },
      },
      props: { modelValue: true, roast: rowOf(0, { machineName: 'Drum 12' }) },
    })
    const text = () => document.body.textContent
    await vi.waitFor(() => {
      expect(text()).toContain('Target Old one is no longer on this computer.')
    })
    expect(document.querySelector('[data-test="roast-tp"]')?.textContent).toBe('1:00 · 100°')
    expect(document.querySelector('[data-test="roast-dev"]')?.textContent).toBe('20%')
    vi.useFakeTimers()
    ;(document.querySelector('[data-test="roast-compare"]') as HTMLElement).click()
    await vi.waitFor(() => {
      expect(document.querySelectorAll('[data-test="compare-item"]')).toHaveLength(5)
    })
    const pick = (i: number) => {
      ;(document.querySelectorAll('[data-test="compare-item"]')[i] as HTMLElement).click()
    }
    for (let i = 0; i < 5; i++) pick(i)
    await nextTick()
    expect(document.querySelector('[data-test="compare-limit"]')).not.toBeNull()
    expect(
      document.querySelectorAll('[data-test="compare-item"].v-list-item--active'),
    ).toHaveLength(4)
    vi.advanceTimersByTime(3199)
    await nextTick()
    expect(document.querySelector('[data-test="compare-limit"]')).not.toBeNull()
    vi.advanceTimersByTime(1)
    await nextTick()
    expect(document.querySelector('[data-test="compare-limit"]')).toBeNull()
  })
})
