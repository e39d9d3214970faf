// Paging of one list screen: the list comes from a getter or a reactive list, the page follows
// the list when it shrinks. A screen whose database pages for it keeps the same page and steps
// over the answer's total (`pagerOver`).
import { computed, ref, toValue, watch } from 'vue'
import type { ComputedRef, MaybeRefOrGetter, Ref } from 'vue'

export interface TablePager<T> {
  /** 1-based. */
  page: Ref<number>
  pageCount: ComputedRef<number>
  total: ComputedRef<number>
  pageItems: ComputedRef<T[]>
  /** 1-based index of the first item shown, 0 for an empty list. */
  rangeStart: ComputedRef<number>
  rangeEnd: ComputedRef<number>
  hasPages: ComputedRef<boolean>
  prev: () => void
  next: () => void
  reset: () => void
}

/** The pager over `total` items of which `pageItems` are the ones on `page`, `size` a page. */
export function pagerOver<T>(
  page: Ref<number>,
  total: ComputedRef<number>,
  pageItems: ComputedRef<T[]>,
  size: number,
): TablePager<T> {
  const pageCount = computed(() => Math.max(1, Math.ceil(total.value / size)))

  // Synchronous, so that no render ever shows a page past the end.
  watch(
    pageCount,
    (count) => {
      page.value = Math.min(Math.max(page.value, 1), count)
    },
    { flush: 'sync' },
  )

  return {
    page,
    pageCount,
    total,
    pageItems,
    rangeStart: computed(() => (total.value === 0 ? 0 : (page.value - 1) * size + 1)),
    rangeEnd: computed(() => Math.min(total.value, page.value * size)),
    hasPages: computed(() => pageCount.value > 1),
    prev() {
      if (page.value > 1) page.value--
    },
    next() {
      if (page.value < pageCount.value) page.value++
    },
    reset() {
      page.value = 1
    },
  }
}

export function useTablePager<T>(source: MaybeRefOrGetter<readonly T[]>, size = 50): TablePager<T> {
  const page = ref(1)
  const list = computed(() => toValue(source))
  const total = computed(() => list.value.length)
  const pageItems = computed(() => list.value.slice((page.value - 1) * size, page.value * size))
  return pagerOver(page, total, pageItems, size)
}
