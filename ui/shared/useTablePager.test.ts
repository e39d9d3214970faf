import { describe, expect, it } from 'vitest'
import { reactive, ref } from 'vue'
import { useTablePager } from './useTablePager'

const numbers = (count: number) => Array.from({ length: count }, (_, i) => i + 1)

function view(pager: ReturnType<typeof useTablePager<number>>) {
  return {
    page: pager.page.value,
    pageCount: pager.pageCount.value,
    total: pager.total.value,
    first: pager.pageItems.value[0],
    shown: pager.pageItems.value.length,
    range: [pager.rangeStart.value, pager.rangeEnd.value],
    hasPages: pager.hasPages.value,
  }
}

describe('useTablePager', () => {
  it.each([
    [0, 1, { pageCount: 1, total: 0, first: undefined, shown: 0, range: [0, 0], hasPages: false }],
    [50, 1, { pageCount: 1, total: 50, first: 1, shown: 50, range: [1, 50], hasPages: false }],
    [51, 1, { pageCount: 2, total: 51, first: 1, shown: 50, range: [1, 50], hasPages: true }],
    [51, 2, { pageCount: 2, total: 51, first: 51, shown: 1, range: [51, 51], hasPages: true }],
    [
      120,
      3,
      { pageCount: 3, total: 120, first: 101, shown: 20, range: [101, 120], hasPages: true },
    ],
  ])('%i items on page %i', (count, page, expected) => {
    const pager = useTablePager(() => numbers(count))
    pager.page.value = page

    expect(view(pager)).toEqual({ page, ...expected })
  })

  it('moves back to the last page at once when the list shrinks under it, and stays when it grows', () => {
    const list = ref(numbers(150))
    const pager = useTablePager(list)
    pager.page.value = 3

    list.value = numbers(60)
    expect(pager.page.value).toBe(2)
    expect(pager.rangeStart.value).toBe(51)

    list.value = numbers(0)
    expect(pager.page.value).toBe(1)

    list.value = numbers(500)
    expect(pager.page.value).toBe(1)
  })

  it('follows changes made inside a reactive list', () => {
    const list = reactive(numbers(101))
    const pager = useTablePager(list)
    pager.page.value = 3
    expect(pager.pageItems.value).toEqual([101])

    list.splice(100)

    expect([pager.page.value, pager.pageCount.value]).toEqual([2, 2])
  })

  it('steps between the first and the last page only, and resets to the first', () => {
    const pager = useTablePager(() => numbers(25), 10)
    const pages: number[] = []
    pager.prev()
    pages.push(pager.page.value)
    for (let i = 0; i < 3; i++) {
      pager.next()
      pages.push(pager.page.value)
    }
    pager.prev()
    pages.push(pager.page.value)
    pager.reset()
    pages.push(pager.page.value)

    expect(pages).toEqual([1, 2, 3, 3, 2, 1])
  })

  it('keeps each pager on its own page', () => {
    const source = () => numbers(200)
    const roasts = useTablePager(source)
    const cuppings = useTablePager(source)

    roasts.next()

    expect([roasts.page.value, cuppings.page.value]).toEqual([2, 1])
  })
})
