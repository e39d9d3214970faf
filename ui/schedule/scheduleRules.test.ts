import { afterAll, describe, expect, it } from 'vitest'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import {
  addDays,
  agoText,
  allChoices,
  filterRows,
  longDate,
  rowTone,
  shortDate,
  weighDelta,
} from './scheduleRules'
import type { ScheduleFilters } from './scheduleRules'
import type { ScheduleItem } from './useSchedule'

process.env.TZ = 'America/Los_Angeles'

function item(num: number, change: Partial<ScheduleItem> = {}): ScheduleItem {
  return {
    num,
    green: 'Kenya Kiambu',
    weight: '12.0 kg',
    date: '2026-05-13',
    time: '08:00',
    status: 'planned',
    weightState: 'pending',
    ...change,
  }
}

const NONE: ScheduleFilters = {
  search: '',
  scope: 'all',
  operator: null,
  machine: null,
  profile: null,
  showCompleted: false,
}
// A Wednesday.
const TODAY = '2026-05-13'

describe('filters', () => {
  const ROWS = [
    item(1, { date: '2026-05-12' }),
    item(2, { date: '2026-05-13', green: 'Ethiopia Guji', operator: 'Ana' }),
    item(3, { date: '2026-05-14', batchNumber: 'ETH-0514', machine: 'Drum 12' }),
    item(4, { date: '2026-05-19', profile: 'City' }),
    item(5, { date: '2026-05-20' }),
    item(6, { date: '' }),
    item(7, { date: '2026-05-13', status: 'done' }),
    item(8, { date: '2026-05-13', status: 'cancelled' }),
    item(9, { date: '2026-05-13', status: 'roasted' }),
  ]
  const nums = (filters: Partial<ScheduleFilters>) =>
    filterRows(ROWS, { ...NONE, ...filters }, TODAY).map((row) => row.num)

  it.each<[string, Partial<ScheduleFilters>, number[]]>([
    ['nothing set hides finished rows only', {}, [1, 2, 3, 4, 5, 6, 9]],
    ['show completed', { showCompleted: true }, [1, 2, 3, 4, 5, 6, 7, 8, 9]],
    ['today', { scope: 'today' }, [2, 9]],
    ['tomorrow', { scope: 'tomorrow' }, [3]],
    ['the week runs Wednesday to Tuesday, undated rows out', { scope: 'week' }, [2, 3, 4, 9]],
    ['search finds the coffee and the batch number in any case', { search: ' eth ' }, [2, 3]],
    ['operator', { operator: 'Ana' }, [2]],
    ['machine', { machine: 'Drum 12' }, [3]],
    ['profile', { profile: 'City' }, [4]],
  ])('%s', (_name, filters, expected) => {
    expect(nums(filters)).toEqual(expected)
  })

  it('a filter choice is each distinct trimmed name, dashes and blanks left out, sorted', () => {
    const rows = [
      item(1, { operator: ' Zoe ', machine: 'Drum 2', profile: 'Light' }),
      item(2, { operator: 'ana', machine: 'Drum 1' }),
      item(3, { operator: '—', machine: '—' }),
      item(4, { operator: '', profile: ' ' }),
      item(5, { operator: 'Zoe', machine: 'Drum 2', profile: 'Espresso' }),
    ]
    expect(allChoices(rows, 'en')).toEqual({
      operator: ['ana', 'Zoe'],
      machine: ['Drum 1', 'Drum 2'],
      profile: ['Espresso', 'Light'],
    })
  })
})

describe('row tone', () => {
  it.each<[string, Partial<ScheduleItem>, string | null]>([
    ['overdue', { date: '2026-05-12' }, 'overdue'],
    ['overdue beats weighed', { date: '2026-05-12', weightState: 'weighed_out' }, 'overdue'],
    ['weighed', { date: '2026-05-14', weightState: 'weighed_out' }, 'ready'],
    ['today', { date: TODAY }, 'today'],
    ['ahead', { date: '2026-06-01' }, 'ahead'],
    ['no date', { date: '' }, null],
    ['complete', { date: '2026-05-12', status: 'done' }, null],
    ['cancelled', { date: '2026-05-12', status: 'cancelled' }, null],
    ['roasting', { date: '2026-05-12', status: 'active' }, null],
  ])('%s', (_name, change, tone) => {
    expect(rowTone(item(1, change), TODAY)).toBe(tone)
  })
})

describe('dates and ages', () => {
  afterAll(() => setLocale('en-GB'))

  it.each<[string, string, LocaleCode, string]>([
    ['2026-05-14', '14 May 2026', 'en-GB', '14 May 2026'],
    ['2026-12-01', 'Dec 1, 2026', 'en-US', 'December 1, 2026'],
    ['2026-12-16', '16. Dez. 2026', 'de-DE', '16. Dezember 2026'],
    ['2026-03-01', '1.3.2026', 'fi-FI', '1. maaliskuuta 2026'],
    ['2026', '2026', 'de-DE', '2026'],
    ['', '—', 'en-GB', ''],
  ])('%j reads %j in the table and in %s %j in a dialog', async (iso, short, locale, long) => {
    await setLocale(locale)
    expect(shortDate(iso)).toBe(short)
    expect(longDate(iso)).toBe(long)
  })

  it('days are added on the local calendar, across a clock change and a month end', () => {
    expect(addDays('2026-03-07', 1)).toBe('2026-03-08')
    expect(addDays('2026-03-08', 1)).toBe('2026-03-09')
    expect(addDays('2026-05-27', 6)).toBe('2026-06-02')
  })

  it.each([
    [-5_000, 'schedule.agoSeconds', 0],
    [59_999, 'schedule.agoSeconds', 59],
    [60_000, 'schedule.agoMinutes', 1],
    [3_599_000, 'schedule.agoMinutes', 59],
    [3_600_000, 'schedule.agoHours', 1],
    [86_399_000, 'schedule.agoHours', 23],
    [86_400_000, 'schedule.agoDays', 1],
  ])('%i ms ago: %s %i', (age, key, n) => {
    expect(agoText(1_000_000_000_000, 1_000_000_000_000 + age)).toEqual({ key, n })
  })
})

describe('weighing rules', () => {
  it.each<[number | null, number, string | null]>([
    [12, 12.2, null],
    [12, 12.24, null],
    [12, 12.3, '+0.30 kg'],
    [2, 1.94, '-0.06 kg'],
    [2, 2.05, null],
    [0.5, 0.56, '+0.06 kg'],
    [null, 3, null],
  ])('scheduled %s, weighed %s: %s', (scheduled, actual, warning) => {
    expect(weighDelta(scheduled, actual)).toBe(warning)
  })
})
