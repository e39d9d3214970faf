import { describe, expect, it } from 'vitest'
import { keepUnchanged, lastResult, sameMembers } from './lastResult'

interface Row {
  num: number
  text: string
}
const row = (num: number, text = `r${num}`): Row => ({ num, text })

describe('keepUnchanged', () => {
  const kept = [row(1), row(2), row(3)]
  it.each<[string, Row[], boolean, number[]]>([
    // name, next list, whether the kept array comes back, which of its places are kept rows
    ['the same rows anew', [row(1), row(2), row(3)], true, [0, 1, 2]],
    ['one row changed', [row(1), row(2, 'x'), row(3)], false, [0, 2]],
    ['reordered', [row(3), row(1), row(2)], false, [0, 1, 2]],
    ['one row gone', [row(1), row(3)], false, [0, 1]],
    ['one row added', [row(1), row(2), row(3), row(4)], false, [0, 1, 2]],
    ['emptied', [], false, []],
  ])('%s', (_name, next, same, reused) => {
    const result = keepUnchanged(kept, next, (r) => r.num, sameMembers)
    expect(result === kept).toBe(same)
    expect(result.map((r) => r.num)).toEqual(next.map((r) => r.num))
    expect(result.flatMap((r, i) => (kept.includes(r) ? [i] : []))).toEqual(reused)
  })

  it('tells a member that is absent from one that is undefined', () => {
    expect(sameMembers({ a: 1 }, { a: 1, b: undefined })).toBe(false)
    expect(sameMembers({ a: 1, b: 'x' }, { b: 'x', a: 1 })).toBe(true)
  })
})

describe('lastResult', () => {
  it('builds again only when an argument is another value', () => {
    let builds = 0
    const sum = lastResult((list: readonly number[], scale: number) => {
      builds++
      return list.reduce((a, b) => a + b, 0) * scale
    })
    const list = [1, 2]
    expect([sum(list, 2), sum(list, 2), sum([1, 2], 2), sum([1, 2], 2)]).toEqual([6, 6, 6, 6])
    expect(builds).toBe(3)
    sum(list, 3)
    expect(builds).toBe(4)
  })
})
