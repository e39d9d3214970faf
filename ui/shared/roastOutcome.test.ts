import { describe, expect, it } from 'vitest'
import { agtronValue, roastLossPct } from './roastOutcome'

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

describe('Agtron reading', () => {
  it.each<[string | number | null, number | null, number | null]>([
    // typed, DROP dialog (leading digits), weigh-in (whole numbers only)
    ['65', 65, 65],
    [' 65 ', 65, 65],
    [65, 65, 65],
    ['0', 0, 0],
    ['120', 120, 120],
    ['121', null, null],
    ['130', null, null],
    ['65.7', 65, null],
    ['85.5', 85, null],
    [85.5, 85, null],
    ['85abc', 85, null],
    ['-3', null, null],
    ['+65', null, null],
    ['abc', null, null],
    ['', null, null],
    [null, null, null],
  ])('%j reads %j in the DROP dialog and %j at the weigh-in', (text, drop, weighIn) => {
    expect(agtronValue(text, 'leadingDigits')).toBe(drop)
    expect(agtronValue(text, 'wholeOnly')).toBe(weighIn)
  })
})
