import { flushPromises } from '@vue/test-utils'
import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import DateField from './DateField.vue'
import TablePager from './TablePager.vue'
import { useTablePager } from './useTablePager'

afterEach(async () => {
  unmountAll()
  vi.useRealTimers()
  await setLocale('en-GB')
})

describe('DateField', () => {
  // The day is written as the page's language writes it; a text that is no day, as it is.
  it.each<[LocaleCode, string, string]>([
    ['en-GB', '2026-05-14', '14 May 2026'],
    ['en-US', '2026-12-01', 'Dec 1, 2026'],
    ['de-DE', '2026-12-16', '16. Dez. 2026'],
    ['fr-FR', '2026-02-03', '3 févr. 2026'],
    ['en-GB', '2026', '2026'],
    ['de-DE', '2026-13-01', '2026-13-01'],
    ['en-GB', '14/05/2026', '14/05/2026'],
  ])('in %s shows %s as "%s"', async (locale, value, shown) => {
    const { wrapper } = await mountWithPage(DateField, { props: { modelValue: value } })
    await setLocale(locale)
    await flushPromises()
    expect(wrapper.find('input').element.value).toBe(shown)
  })

  it('an empty value shows the placeholder', async () => {
    const { wrapper } = await mountWithPage(DateField, {
      props: { modelValue: '', placeholder: 'Pick a day' },
    })
    const input = wrapper.find('input').element
    expect(input.value).toBe('')
    expect(input.placeholder).toBe('Pick a day')
  })

  describe.each(['America/Los_Angeles', 'Pacific/Auckland'])('in %s', (timeZone) => {
    const zone = process.env.TZ
    beforeAll(() => {
      process.env.TZ = timeZone
    })
    afterAll(() => {
      process.env.TZ = zone
    })

    it('a day picked in the evening is emitted as that calendar day; days before min are off', async () => {
      vi.useFakeTimers({ toFake: ['Date'] })
      vi.setSystemTime(new Date(2026, 4, 13, 21, 30))
      const { wrapper } = await mountWithPage(DateField, {
        props: { modelValue: '2026-05-13', min: '2026-05-13' },
      })
      await wrapper.find('input').trigger('keydown', { key: 'Enter' })
      await flushPromises()
      const day = (label: string) =>
        [...document.querySelectorAll<HTMLButtonElement>('.v-date-picker-month__day button')].find(
          (b) =>
            b.textContent.trim() === label && !b.closest('.v-date-picker-month__day--adjacent'),
        )
      expect(day('12')?.disabled).toBe(true)
      expect(day('13')?.disabled).toBe(false)
      day('14')?.click()
      await flushPromises()
      expect(wrapper.emitted('update:modelValue')).toEqual([['2026-05-14']])
      expect(document.querySelector('.v-overlay--active')).toBeNull()
    })
  })
})

// A list screen's use of the pager: the list, the pager and its bar.
const PagedList = defineComponent({
  props: { count: { type: Number, required: true } },
  setup(props) {
    const items = ref(Array.from({ length: props.count }, (_, i) => i + 1))
    const pager = useTablePager(items)
    return () => h(TablePager, { pager })
  },
})

describe('TablePager', () => {
  it('50 rows show no bar', async () => {
    const { wrapper } = await mountWithPage(PagedList, { props: { count: 50 } })
    expect(wrapper.find('.table-pager').exists()).toBe(false)
  })

  it('51 rows page in two with the ends disabled', async () => {
    const { wrapper } = await mountWithPage(PagedList, { props: { count: 51 } })
    const bar = () => ({
      text: ['range', 'page']
        .map((part) => wrapper.find(`[data-testid="pager-${part}"]`).text())
        .join(' | '),
      prev: wrapper.find('[data-testid="pager-prev"]').attributes('disabled') !== undefined,
      next: wrapper.find('[data-testid="pager-next"]').attributes('disabled') !== undefined,
    })
    expect(bar()).toEqual({ text: '1–50 of 51 | 1 / 2', prev: true, next: false })
    expect(wrapper.find('[data-testid="pager-prev"]').attributes('aria-label')).toBe('Previous')
    await wrapper.find('[data-testid="pager-next"]').trigger('click')
    expect(bar()).toEqual({ text: '51–51 of 51 | 2 / 2', prev: false, next: true })
    await wrapper.find('[data-testid="pager-prev"]').trigger('click')
    expect(bar().text).toBe('1–50 of 51 | 1 / 2')
  })
})
