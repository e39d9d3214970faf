import { describe, expect, it } from 'vitest'
import {
  boundsRefusal,
  readNumber,
  rangeRefusal,
  roastLossRefusal,
  usesDecimalComma,
  weighOutDoubt,
  yearRefusal,
} from './numberRules'

describe('readNumber', () => {
  it.each([
    { text: '', comma: false, read: { state: 'empty' } },
    { text: '  ', comma: true, read: { state: 'empty' } },
    { text: '12.5', comma: false, read: { state: 'number', value: 12.5 } },
    { text: ' 12.5 ', comma: true, read: { state: 'number', value: 12.5 } },
    { text: '12,5', comma: true, read: { state: 'number', value: 12.5 } },
    { text: '1.', comma: false, read: { state: 'number', value: 1 } },
    { text: ',5', comma: true, read: { state: 'number', value: 0.5 } },
    { text: '-3', comma: false, read: { state: 'number', value: -3 } },
    // a comma where decimals take a point may be a thousands mark: never guessed
    { text: '12,5', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '1,250', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '1.2.3', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '1,2,3', comma: true, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '20x5', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '1e9', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '12 kg', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '☕', comma: true, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '.', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
    { text: '-', comma: false, read: { state: 'refused', refusal: { key: 'notNumber' } } },
  ])('"$text" (decimal comma $comma)', ({ text, comma, read }) => {
    expect(readNumber(text, comma)).toEqual(read)
  })

  it('knows which languages write decimals with a comma', () => {
    expect(
      ['en-GB', 'en-US', 'de-DE', 'fr-FR', 'ja-JP', 'pt-BR', 'es-419'].map(usesDecimalComma),
    ).toEqual([false, false, true, true, false, true, false])
  })
})

describe('boundsRefusal', () => {
  it.each([
    { value: 0, bounds: { above: 0 }, refusal: { key: 'above', params: { min: 0 } } },
    { value: -5, bounds: { above: 0 }, refusal: { key: 'above', params: { min: 0 } } },
    { value: 0.001, bounds: { above: 0 }, refusal: null },
    { value: 0, bounds: { atLeast: 0, atMost: 100 }, refusal: null },
    { value: 100, bounds: { atLeast: 0, atMost: 100 }, refusal: null },
    {
      value: 150,
      bounds: { atLeast: 0, atMost: 100 },
      refusal: { key: 'atMost', params: { max: 100 } },
    },
    { value: -1, bounds: { atLeast: 0 }, refusal: { key: 'atLeast', params: { min: 0 } } },
    { value: 2.5, bounds: { whole: true, atLeast: 0 }, refusal: { key: 'whole' } },
    { value: Number.NaN, bounds: { above: 0 }, refusal: { key: 'above', params: { min: 0 } } },
  ])('$value in $bounds', ({ value, bounds, refusal }) => {
    expect(boundsRefusal(value, bounds)).toEqual(refusal)
  })
})

describe('pairs and years', () => {
  it.each([
    { min: 2500, max: 1200, refused: true },
    { min: 1200, max: 1200, refused: false },
    { min: 1200, max: null, refused: false },
    { min: null, max: 3, refused: false },
  ])('range $min to $max refused: $refused', ({ min, max, refused }) => {
    expect(rangeRefusal(min, max) !== null).toBe(refused)
  })

  it.each([
    { text: '2025', refused: false },
    { text: '', refused: false },
    { text: 2024, refused: false },
    { text: '20x5', refused: true },
    { text: '25', refused: true },
    { text: '20251', refused: true },
    { text: '2025.5', refused: true },
  ])('year "$text" refused: $refused', ({ text, refused }) => {
    expect(yearRefusal(text) !== null).toBe(refused)
  })
})

describe('roastLossRefusal', () => {
  it.each([
    { green: 10, roasted: 8.46, key: null },
    { green: 10, roasted: 10, key: null },
    { green: null, roasted: 8, key: null },
    { green: 10, roasted: null, key: null },
    { green: 10, roasted: 24.88, key: 'roastedOverGreen' },
    { green: 10, roasted: 0, key: 'roastedAboveZero' },
    { green: 10, roasted: -3, key: 'roastedAboveZero' },
    { green: 0, roasted: 8, key: 'greenAboveZero' },
    { green: -2, roasted: 8, key: 'greenAboveZero' },
  ])('green $green, roasted $roasted: $key', ({ green, roasted, key }) => {
    expect(roastLossRefusal(green, roasted)?.key ?? null).toBe(key)
  })

  it('names the green weight the roasted one exceeds', () => {
    expect(roastLossRefusal(12, 12.1)).toEqual({ key: 'roastedOverGreen', params: { green: 12 } })
  })
})

describe('weighOutDoubt', () => {
  it.each([
    { entered: 10, target: 10, stock: 60, doubt: null },
    { entered: 12.5, target: 10, stock: 60, doubt: null },
    { entered: 7.5, target: 10, stock: 60, doubt: null },
    { entered: 12.51, target: 10, stock: 60, doubt: 'farOffTarget' },
    { entered: 7.4, target: 10, stock: 60, doubt: 'farOffTarget' },
    // the lot's stock is the harder limit and is named first
    { entered: 999, target: 10, stock: 60, doubt: 'overStock' },
    { entered: 11, target: 10, stock: 10.5, doubt: 'overStock' },
    { entered: 999, target: null, stock: null, doubt: null },
    { entered: 999, target: 0, stock: null, doubt: null },
  ])('$entered kg for $target kg from $stock kg: $doubt', ({ entered, target, stock, doubt }) => {
    expect(weighOutDoubt(entered, target, stock)?.key ?? null).toBe(doubt)
  })

  it('gives both numbers to the question', () => {
    expect(weighOutDoubt(999, 10, 60)).toEqual({
      key: 'overStock',
      params: { entered: 999, stock: 60 },
    })
    expect(weighOutDoubt(30, 10, null)).toEqual({
      key: 'farOffTarget',
      params: { entered: 30, target: 10, share: 25 },
    })
  })
})
