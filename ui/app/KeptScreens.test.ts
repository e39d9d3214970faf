import { mount } from '@vue/test-utils'
import { describe, expect, it } from 'vitest'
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
      // What a user sees: the kept screens not shown stay in the document, hidden and inert.
      return wrapper
        .findAll('button')
        .filter((button) => !button.element.closest('[inert]'))
        .map((button) => button.text())
        .join()
    }
    await wrapper.find('.list').trigger('click')
    await wrapper.find('.list').trigger('click')
    expect(await shows(null, live)).toBe('live 0')
    await wrapper.find('.live').trigger('click')
    expect(await shows(other, null)).toBe('other 0')
    expect(await shows(list, null)).toBe('list 2')
    expect(await shows(null, live)).toBe('live 0')
    expect(
      wrapper.find('.list').element.closest<HTMLElement>('[aria-hidden="true"]')?.style.visibility,
    ).toBe('hidden')
    // Both screens pass on what they ask of the frame.
    expect(wrapper.emitted('openHelp')).toEqual([['list'], ['list'], ['live']])
  })
})
