import { describe, expect, it } from 'vitest'
import { batchWeightKg, weightKg } from './weight'

describe('weight text', () => {
  it.each<[string | number | null | undefined, number | null, number | null]>([
    // text, weightKg, batchWeightKg
    ['12', 12, 12],
    [' 12.5 ', 12.5, 12.5],
    [12.5, 12.5, 12.5],
    ['12 kg', 12, 12],
    ['12.0 kg', 12, 12],
    ['12 KG', 12, 12],
    ['1.2 kilograms', 1.2, 1.2],
    ['12.5 kg (2 bags)', 12.5, 12.5],
    ['2 bags', 2, 2],
    ['500 g', 0.5, 0.5],
    ['500g', 0.5, 0.5],
    ['500 G', 0.5, 0.5],
    ['500 gr', 0.5, 0.5],
    ['500GR', 0.5, 0.5],
    ['500 gm', 0.5, 0.5],
    ['500 grs', 0.5, 0.5],
    ['500 gram', 0.5, 0.5],
    ['250 GRAMS', 0.25, 0.25],
    ['500grams', 0.5, 0.5],
    ['1 gram', 0.001, 0.001],
    ['1e3', 1000, 1000],
    ['5.', 5, 5],
    ['.5', 0.5, 0.5],
    ['lot-12 kg', 12, 12],
    ['0', 0, null],
    ['0 kg', 0, null],
    ['-2', null, null],
    ['-3 kg', null, null],
    [-2, null, null],
    ['1.2.3 kg', null, null],
    ['', null, null],
    ['abc', null, null],
    ['about a sack', null, null],
    [null, null, null],
    [undefined, null, null],
    [Number.NaN, null, null],
  ])('%j weighs %j kg, %j kg as a batch', (text, kg, batch) => {
    expect(weightKg(text)).toBe(kg)
    expect(batchWeightKg(text)).toBe(batch)
  })
})
