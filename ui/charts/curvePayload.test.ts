import { describe, expect, it } from 'vitest'
import { hasCurve, parseCurvePayload } from './curvePayload'
import type { ParsedCurve } from './curvePayload'

const dip = [
  { t: -60, bt: 150 },
  { t: 0, bt: 200 },
  { t: 60, bt: 100 },
]

// Each case: a document and the members of the result it must have (null: no curve).
const cases: [string, unknown, Partial<ParsedCurve> | null][] = [
  [
    'a charge event sets the zero point',
    { samples: dip, events: [{ type: 'charge', time_seconds: 0 }] },
    { timex: [-60, 0, 60], events: [{ type: 'charge', t: 0 }] },
  ],
  ['without events the first sample is the zero', { samples: dip }, { timex: [0, 60, 120] }],
  [
    'a charge at 30 s with samples from 0 starts at -30',
    {
      samples: [
        { t: 0, bt: 150 },
        { t: 60, bt: 160 },
      ],
      events: [{ type: 'charge', t: 30 }],
    },
    { timex: [-30, 30], events: [{ type: 'charge', t: 0 }] },
  ],
  [
    'only the lower-case "charge" counts',
    {
      samples: [
        { t: 10, bt: 150 },
        { t: 60, bt: 160 },
      ],
      events: [{ type: 'CHARGE', t: 30 }],
    },
    { timex: [0, 50], events: [{ type: 'CHARGE', t: 20 }] },
  ],
  [
    'time/temp and x/y read like t/bt; a text t falls through to time',
    [
      { time: 0, temp: 150 },
      { x: 30, y: 160 },
      { t: '12', time: 12, bt: 155 },
      { t: 40, bt: '170' },
    ],
    { timex: [0, 12, 30], bt: [150, 155, 160] },
  ],
  [
    'out-of-order samples are sorted; equal times keep document order',
    {
      samples: [
        { t: 20, bt: 3 },
        { t: 10, bt: 1 },
        { t: 20, bt: 4 },
        { t: 0, bt: 0 },
      ],
    },
    { timex: [0, 10, 20, 20], bt: [0, 1, 3, 4] },
  ],
  [
    'one usable sample is no curve, whatever else the document holds',
    {
      samples: [{ t: 0, bt: 100 }, { t: 5 }, 'x'],
      events: [{ type: 'charge', t: 0 }],
      setpoints: [{ t: 0, gas: 30 }],
    },
    null,
  ],
  ['an empty samples array wins over usable points', { samples: [], points: dip }, null],
  [
    'points are read when samples is not an array',
    { samples: 'x', points: dip },
    { bt: [150, 200, 100] },
  ],
  [
    'a sample’s own gas wins; before the first setpoint it is 0; setpoints switch at their time',
    {
      samples: [
        { t: -10, bt: 1 },
        { t: 0, bt: 1, gas: 40 },
        { t: 89, bt: 1 },
        { t: 90, bt: 1 },
      ],
      setpoints: [
        { t: 90, gas: 50 },
        { t: 0, gas: 30, fan: 20 },
        { t: 60, fan: 25 },
      ],
    },
    { gas: [0, 40, 30, 50], fan: [0, 20, 25, 25], drum: null },
  ],
  [
    'a missing et is null, never 0',
    {
      samples: [
        { t: 0, bt: 1, et: 210 },
        { t: 1, bt: 2 },
        { t: 2, bt: 3, et: null },
      ],
    },
    { et: [210, null, null], gas: null },
  ],
  [
    'events keep document order; an empty type or a missing time drops one; a number type is text',
    {
      samples: dip,
      events: [
        { type: 'firstCrackStart', timeSeconds: 480 },
        { type: '', t: 10 },
        { type: 'drop' },
        { type: 7, t: 5 },
        { type: 'drop', t: 600 },
        { type: 'drop', t: 600 },
      ],
    },
    {
      events: [
        { type: 'firstCrackStart', t: 540 },
        { type: '7', t: 65 },
        { type: 'drop', t: 660 },
        { type: 'drop', t: 660 },
      ],
    },
  ],
  ['JSON text is read like the value', JSON.stringify({ samples: dip }), { timex: [0, 60, 120] }],
  ['blank text', '   ', null],
  ['the text null', 'null', null],
  ['text that is not JSON', '{samples:', null],
  ['a document encoded twice', JSON.stringify(JSON.stringify({ samples: dip })), null],
  ['a number', 42, null],
  ['null', null, null],
  ['undefined', undefined, null],
  ['an object without samples', { curve: dip }, null],
]

describe('curve payload', () => {
  it.each(cases)('%s', (_, value, expected) => {
    const parsed = parseCurvePayload(value)
    expect(hasCurve(value)).toBe(expected !== null)
    if (expected === null) expect(parsed).toBeNull()
    else expect(parsed).toMatchObject(expected)
  })
})
