import { describe, expect, it } from 'vitest'
import { roastLossPct } from './roastOutcome'

describe('roast loss', () => {
  it.each<[number | null, number | null, number | null]>([
    [12, 10.2, 15],
    [10, 8.46, 15.4],
    [10, 8.455, 15.5],
    [12, 12, 0],
    [10, 0, 100],
    [12, 12.18, -1.5],
    [0, 10, null],
    [-5, 1, null],
    [null, 10, null],
    [12, null, null],
    [12, Number.NaN, null],
  ])('green %s kg, roasted %s kg: %s %', (green, roasted, loss) => {
    expect(roastLossPct(green, roasted)).toBe(loss)
  })
})
