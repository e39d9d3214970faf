import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { reactive } from 'vue'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import FilterBar from './FilterBar.vue'

afterEach(() => {
  unmountAll()
})

describe('FilterBar', () => {
  it('offers clear only off the resting values, and clear brings each choice back to its own', async () => {
    // `origin` rests on its "all" item, `region` on null
    const filters = reactive({ search: '', origin: '', region: null as string | null })
    const { wrapper } = await mountWithPage(FilterBar, {
      props: {
        modelValue: filters,
        testId: 'market',
        columns: ['origin', 'region'],
        options: {
          origin: [
            { title: 'All origins', value: '' },
            { title: 'Kenya', value: 'Kenya' },
          ],
          region: ['Nyeri'],
        },
        searchLabel: 'buyGreen.filters.search',
        labels: { origin: 'buyGreen.filters.allOrigins', region: 'roasts.filters.coffeeAll' },
        count: 3,
        start: { origin: '' },
        fixed: ['origin'],
        choiceIds: { region: 'market-region' },
      },
    })
    const clear = () => wrapper.find('[data-test="market-clear"]')
    expect(wrapper.find('[data-test="market-region"]').exists()).toBe(true)
    expect(clear().exists()).toBe(false)

    for (const change of [{ origin: 'Kenya' }, { region: 'Nyeri' }, { search: 'sidama' }]) {
      Object.assign(filters, change)
      await flushPromises()
      expect(clear().exists(), JSON.stringify(change)).toBe(true)
      await clear().trigger('click')
      await flushPromises()
      expect(filters).toEqual({ search: '', origin: '', region: null })
      expect(clear().exists()).toBe(false)
    }
  })
})
