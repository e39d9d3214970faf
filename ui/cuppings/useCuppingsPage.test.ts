import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { effectScope, ref } from 'vue'
import type { CuppingPageQuery, CuppingRow } from '../bridge'
import { cuppingRow as cupping } from '../testing/cuppingRow'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { startFilters } from './cuppingRows'
import { askAhead, firstDayWithin, useCuppingsPage } from './useCuppingsPage'

process.env.TZ = 'America/New_York'

afterEach(() => {
  removeFakeShell()
  resetStores()
})

describe('firstDayWithin', () => {
  it.each([
    ['all', '2026-03-10T12:00:00-04:00', null],
    // 3 March 22:30 is the cutoff: that day's midnight lies before it.
    ['7d', '2026-03-10T22:30:00-04:00', '2026-03-04'],
    // A cutoff at local midnight keeps that very day.
    ['7d', '2026-03-10T00:00:00-04:00', '2026-03-03'],
    // Thirty days of 24 hours before 1 April 00:30 reach back past the start of summer time
    // to 1 March 23:30.
    ['30d', '2026-04-01T00:30:00-04:00', '2026-03-02'],
    ['90d', '2026-03-10T22:30:00-04:00', '2025-12-11'],
  ] as const)('%s before %s begins on %s', (range, now, day) => {
    expect(firstDayWithin(range, Date.parse(now))).toBe(day)
  })
})

describe('useCuppingsPage', () => {
  it('shows the first page asked ahead as it is made; a failed or empty answer is not kept', async () => {
    let answer: 'fails' | 'empty' | 'rows' = 'fails'
    installFakeShell({
      commands: {
        cuppings_list: (args) => {
          if (!(args as { page?: CuppingPageQuery } | undefined)?.page) return []
          if (answer === 'fails') throw new Error('database is locked')
          return answer === 'empty'
            ? { rows: [], total: 0 }
            : { rows: [cupping({ local_uuid: 'c1' })], total: 1 }
        },
        cuppings_list_choices: () => ({ coffee: ['Guji'], cupper: [] }),
      },
    })
    const visit = () => {
      const scope = effectScope()
      const page = scope.run(() => useCuppingsPage(ref(startFilters())))
      if (!page) throw new Error('no page')
      return { page, scope }
    }
    for (const nothing of ['fails', 'empty'] as const) {
      answer = nothing
      await askAhead()
      const { page, scope } = visit()
      expect(page.shown.value, nothing).toBe(false)
      scope.stop()
    }

    answer = 'rows'
    await askAhead()
    const { page, scope } = visit()
    expect(page.pager.pageItems.value.map((row) => row.local_uuid)).toEqual(['c1'])
    expect(page.choices.value.coffee).toEqual(['Guji'])
    scope.stop()
  })

  it('drops an answer that comes back after the filters changed', async () => {
    const answers: ((rows: CuppingRow[]) => void)[] = []
    installFakeShell({
      commands: {
        cuppings_list: (args) => {
          if (!(args as { page?: CuppingPageQuery } | undefined)?.page) return []
          return new Promise((resolve) => {
            answers.push((rows) => {
              resolve({ rows, total: rows.length })
            })
          })
        },
        cuppings_list_choices: () => ({ coffee: [], cupper: [] }),
      },
    })
    const filters = ref(startFilters())
    const scope = effectScope()
    const page = scope.run(() => useCuppingsPage(filters))
    if (!page) throw new Error('no page')
    void page.reload()
    await flushPromises()
    filters.value = { ...filters.value, search: 'guji' }
    await flushPromises()
    expect(answers).toHaveLength(2)
    answers[1]([cupping({ local_uuid: 'guji' })])
    answers[0]([cupping({ local_uuid: 'stale' }), cupping({ local_uuid: 'older' })])
    await flushPromises()
    expect(page.pager.pageItems.value.map((row) => row.local_uuid)).toEqual(['guji'])
    expect(page.pager.total.value).toBe(1)
    expect(page.loading.value).toBe(false)
    scope.stop()
  })
})
