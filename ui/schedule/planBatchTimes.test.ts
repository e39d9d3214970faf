import { describe, expect, it } from 'vitest'
import { planBatchTimes } from './planBatchTimes'
import type { BatchTimesInput } from './planBatchTimes'

const base: BatchTimesInput = {
  startHHMM: '08:00',
  count: 3,
  roastMinutes: 20,
  cooldownMinutes: 5,
  warmupMinutes: 0,
  breaks: [],
  roasters: 1,
  allowOverlap: false,
  dayEndHHMM: '17:00',
}
const lunch = [{ name: 'Lunch', start: '08:20', end: '08:40' }]

describe('planBatchTimes', () => {
  it.each<[string, Partial<BatchTimesInput>, string[], string, boolean]>([
    ['one roaster in a row', {}, ['08:00', '08:25', '08:50'], '09:10', false],
    [
      'a start inside a break moves to its end',
      { breaks: lunch },
      ['08:00', '08:40', '09:05'],
      '09:25',
      false,
    ],
    [
      'two roasters share the batches',
      { roasters: 2 },
      ['08:00', '08:00', '08:25'],
      '08:45',
      false,
    ],
    [
      'overlap drops the cooldown',
      { allowOverlap: true },
      ['08:00', '08:20', '08:40'],
      '09:00',
      false,
    ],
    [
      'warm-up delays the first start',
      { warmupMinutes: 10, count: 2 },
      ['08:10', '08:35'],
      '08:55',
      false,
    ],
    ['count 0 plans nothing', { count: 0 }, [], '08:00', false],
    ['a negative count plans nothing', { count: -2 }, [], '08:00', false],
    [
      'an invalid start is repeated as given',
      { startHHMM: '8:5', count: 2 },
      ['8:5', '8:5'],
      '8:5',
      false,
    ],
    ['hours past 23 are invalid', { startHHMM: '24:00', count: 1 }, ['24:00'], '24:00', false],
    [
      'roast 0 repeats the start',
      { roastMinutes: 0, warmupMinutes: 10 },
      ['08:00', '08:00', '08:00'],
      '08:00',
      false,
    ],
    ['a one-digit hour is read', { startHHMM: ' 8:05 ', count: 1 }, ['08:05'], '08:25', false],
    [
      'a negative cooldown counts 0',
      { cooldownMinutes: -5, count: 2 },
      ['08:00', '08:20'],
      '08:40',
      false,
    ],
    ['0 roasters count as 1', { roasters: 0, count: 2 }, ['08:00', '08:25'], '08:45', false],
    [
      'wraps past midnight and overruns the day',
      { startHHMM: '23:30', count: 2, roastMinutes: 45, cooldownMinutes: 0 },
      ['23:30', '00:15'],
      '01:00',
      true,
    ],
    [
      'no day end, no overrun',
      { startHHMM: '16:50', dayEndHHMM: '' },
      ['16:50', '17:15', '17:40'],
      '18:00',
      false,
    ],
    [
      'past the day end overruns',
      { startHHMM: '16:50' },
      ['16:50', '17:15', '17:40'],
      '18:00',
      true,
    ],
    [
      'a break ending inside another is passed whole; reversed breaks are dropped',
      {
        count: 2,
        breaks: [
          { name: 'b', start: '08:30', end: '09:00' },
          { name: 'a', start: '08:20', end: '08:35' },
          { name: 'x', start: '08:25', end: '08:10' },
        ],
      },
      ['08:00', '09:00'],
      '09:20',
      false,
    ],
  ])('%s', (_, change, times, ends, overruns) => {
    expect(planBatchTimes({ ...base, ...change })).toEqual({
      times,
      endsHHMM: ends,
      overrunsDay: overruns,
    })
  })
})
