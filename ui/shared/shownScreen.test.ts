// Screens are small components of their own, made here side by side.
/* eslint-disable vue/one-component-per-file */
import { mount } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, nextTick, ref, shallowRef, watch } from 'vue'
import type { Component } from 'vue'
import {
  askOnVisits,
  askWhileShown,
  KeptScreen,
  keptScreen,
  onScreenLeft,
  resetFilters,
} from './shownScreen'

const other = defineComponent({ name: 'OtherScreen', render: () => h('p', 'other') })

// A menu deep in a screen that closes itself as the screen's visit ends.
const menu = defineComponent(() => {
  const open = ref(true)
  onScreenLeft(() => {
    open.value = false
  })
  return () => (open.value ? h('i', { class: 'menu' }, 'menu') : null)
})

// A screen with a count it draws and asks about while shown, a dialog that closes as the visit
// ends, and a log of what ran when.
const data = ref(0)
const log: string[] = []
const screen = defineComponent({
  name: 'ListScreen',
  setup() {
    const open = ref(true)
    const ask = askWhileShown()
    watch(data, (n) => {
      ask(() => log.push(`asked ${n}`))
    })
    keptScreen(
      () => log.push('shown'),
      () => {
        log.push('hidden')
        open.value = false
      },
    )
    return () => {
      log.push(`drawn ${data.value}`)
      return h('div', { class: 'screen' }, [
        h('span', `count ${data.value}`),
        open.value ? h('b', { class: 'dialog' }, 'dialog') : null,
        h(menu),
      ])
    }
  },
})

const current = shallowRef<Component>(screen)
// As the app root keeps them: every screen shown so far stays, hidden while another is shown.
const kept = defineComponent(() => {
  const seen: Component[] = []
  return () => {
    const shown = current.value
    if (shown !== other && !seen.includes(shown)) seen.push(shown)
    return [
      ...seen.map((one, place) =>
        h(KeptScreen, { key: place, shown: one === shown }, () => h(one)),
      ),
      shown === other ? h(other) : null,
    ]
  }
})
const plain = defineComponent(() => () => h(current.value))

afterEach(() => {
  current.value = screen
  data.value = 0
  log.length = 0
})

describe('a kept screen', () => {
  it('draws and asks nothing while hidden, and draws what changed as it is shown again', async () => {
    const wrapper = mount(kept)
    const el = wrapper.find('.screen').element
    expect(log).toEqual(['drawn 0', 'shown'])

    log.length = 0
    current.value = other
    await nextTick()
    await nextTick()
    // The dialog and the menu closed as the visit ended: the hidden screen was drawn once more,
    // then paused.
    expect(el.querySelector('.dialog')).toBeNull()
    expect(el.querySelector('.menu')).toBeNull()
    expect(log).toEqual(['hidden', 'drawn 0'])

    log.length = 0
    data.value = 1
    await nextTick()
    data.value = 2
    await nextTick()
    expect(log).toEqual([])

    current.value = screen
    await nextTick()
    // Once, with the last value, in the same flush that shows it.
    expect(log).toEqual(['shown', 'drawn 2'])
    expect(wrapper.find('.screen span').text()).toBe('count 2')
    expect(wrapper.find('.screen').element).toBe(el)

    log.length = 0
    data.value = 3
    await nextTick()
    expect(log).toEqual(['asked 3', 'drawn 3'])
    wrapper.unmount()
  })

  it('is shown and hidden once per visit without being kept too', async () => {
    for (const host of [kept, plain]) {
      log.length = 0
      const wrapper = mount(host)
      current.value = other
      await nextTick()
      current.value = screen
      await nextTick()
      wrapper.unmount()
      expect(log.filter((line) => !line.startsWith('drawn'))).toEqual([
        'shown',
        'hidden',
        'shown',
        'hidden',
      ])
    }
  })
})

describe('askOnVisits', () => {
  it('asks once while a first visit is built, then at once or after the kept page is painted', async () => {
    const asks: string[] = []
    let pageKept = false
    const lister = defineComponent({
      name: 'ListScreen',
      setup() {
        keptScreen(
          askOnVisits(
            () => pageKept,
            () => asks.push(pageKept ? 'kept' : 'none'),
          ),
          () => undefined,
        )
        asks.push('setup')
        return () => h('div')
      },
    })
    current.value = lister
    const wrapper = mount(kept)
    // Before its setup ends and never again as it is mounted.
    expect(asks).toEqual(['none', 'setup'])

    // Without a kept page at once; with one, once it is painted.
    for (const [hasPage, expected] of [
      [false, 'none'],
      [true, 'kept'],
    ] as const) {
      asks.length = 0
      pageKept = hasPage
      current.value = other
      await nextTick()
      current.value = lister
      await nextTick()
      expect(asks).toEqual(hasPage ? [] : [expected])
      if (hasPage) {
        await new Promise((r) => setTimeout(r, 50))
        expect(asks).toEqual([expected])
      }
    }
    wrapper.unmount()
  })
})

describe('resetFilters', () => {
  const START = { search: '', coffee: null as string | null }
  it.each([
    ['left as they started: the same record', { search: '', coffee: null }, false],
    ['a search typed', { search: 'ken', coffee: null }, true],
    ['a choice made', { search: '', coffee: 'Huila' }, true],
  ])('%s', (_name, value, replaced) => {
    const filters = ref(value)
    const before = filters.value
    resetFilters(filters, START)
    expect(filters.value).toEqual(START)
    expect(filters.value !== before).toBe(replaced)
    expect(filters.value).not.toBe(START)
  })
})
