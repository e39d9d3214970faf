import { mount } from '@vue/test-utils'
import { describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref } from 'vue'
import type { Component } from 'vue'
import KeptScreens from './KeptScreens'

// A screen that counts its own clicks: a kept one still has them on return, a new one starts at 0.
function screen(name: string): Component {
  return defineComponent({
    name,
    emits: ['openHelp'],
    setup(_props, { emit }) {
      const clicks = ref(0)
      const click = () => {
        clicks.value++
        emit('openHelp', name)
      }
      return () => h('button', { class: name, onClick: click }, [`${name} ${clicks.value}`])
    },
  })
}

const list = screen('list')
const other = screen('other')
const live = screen('live')

describe('KeptScreens', () => {
  it('keeps a list screen in the document as it was left, and makes a plain one anew on each visit', async () => {
    const wrapper = mount(KeptScreens, { props: { kept: list, plain: null } })
    const shows = async (kept: Component | null, plain: Component | null) => {
      await wrapper.setProps({ kept, plain })
      await nextTick()
      // What a user sees: the kept screens not shown stay in the document, hidden.
      return wrapper
        .findAll('button')
        .filter((button) => !button.element.closest('[aria-hidden="true"]'))
        .map((button) => button.text())
        .join()
    }
    await wrapper.find('.list').trigger('click')
    await wrapper.find('.list').trigger('click')
    expect(await shows(null, live)).toBe('live 0')
    await wrapper.find('.live').trigger('click')
    expect(await shows(other, null)).toBe('other 0')
    const kept = wrapper.find('.list').element.parentElement
    expect([kept?.style.height, kept?.style.overflow]).toEqual(['0px', 'hidden'])
    // Out of reach of the keyboard once the frames that hid it are painted, and within reach of
    // the keyboard and the mouse again once it is shown.
    await vi.waitFor(() => {
      expect(kept?.inert).toBe(true)
    })
    expect(await shows(list, null)).toBe('list 2')
    await vi.waitFor(() => {
      expect(kept?.inert).toBe(false)
    })
    expect(await shows(null, live)).toBe('live 0')
    // Both screens pass on what they ask of the frame.
    expect(wrapper.emitted('openHelp')).toEqual([['list'], ['list'], ['live']])
  })
})
