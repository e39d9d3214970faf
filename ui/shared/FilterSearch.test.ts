/* eslint-disable vue/one-component-per-file */
import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import type { Ref } from 'vue'
import { VTextField } from 'vuetify/components'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import FilterSearch from './FilterSearch.vue'

afterEach(() => {
  unmountAll()
})

/** What the eye and a screen reader get of a search field at rest. */
function look(root: Element) {
  const input = root.querySelector('input')
  const classes = (el: Element | null) => [...(el?.classList ?? [])].sort()
  return {
    input: classes(root),
    field: classes(root.querySelector('.v-field')),
    // The parts drawn: the clear button is hidden while there is nothing to clear.
    parts: [...root.querySelectorAll('.v-field > div')]
      .filter((el) => (el as HTMLElement).style.display !== 'none')
      .map((el) => el.className),
    outline: [...root.querySelectorAll('.v-field__outline > div')].map((el) => el.className),
    loader: root.querySelector('.v-field__loader')?.children.length,
    inputClasses: classes(input),
    value: input?.value,
    placeholder: input?.getAttribute('placeholder'),
    label: input?.getAttribute('aria-label'),
    icon: root.querySelector('.v-field__prepend-inner svg path')?.getAttribute('d'),
  }
}

/** The search over a text held by the test. */
function searchOver(text: Ref<string>) {
  return defineComponent({
    render: () =>
      h(FilterSearch, {
        placeholder: 'Search roasts',
        modelValue: text.value,
        'onUpdate:modelValue': (v: string) => (text.value = v),
      }),
  })
}

describe('FilterSearch', () => {
  it.each([
    ['the list screens', { variant: 'solo-filled', flat: true }],
    ['the schedule', {}],
  ] as const)('at rest looks as the text field of %s', async (_, extra) => {
    const props = { placeholder: 'Search roasts', ...extra }
    const { wrapper } = await mountWithPage(
      defineComponent({
        render: () =>
          h('div', [
            h(FilterSearch, {
              ...props,
              ariaLabel: 'Search roasts',
              modelValue: '',
              'data-test': 'light',
            }),
            h(
              VTextField,
              {
                ...props,
                'aria-label': 'Search roasts',
                modelValue: '',
                prependInnerIcon: 'mdi-magnify',
                density: 'compact',
                hideDetails: true,
                clearable: true,
                'data-test': 'field',
              },
              { loader: () => null },
            ),
          ]),
      }),
      { shell: false },
    )
    expect(wrapper.findComponent(FilterSearch).findComponent(VTextField).exists()).toBe(false)
    const light = look(wrapper.find('[data-test=light]').element)
    expect(light).toEqual(look(wrapper.find('[data-test=field]').element))
  })

  it.each([
    ['focused', 'input', 'focus'],
    ['pressed beside its input', '.v-field__prepend-inner', 'mousedown'],
  ] as const)(
    '%s, hands over to the text field, focused, and what is typed there is the search',
    async (_, part, event) => {
      const text = ref('')
      const { wrapper } = await mountWithPage(searchOver(text), { shell: false })
      await wrapper.find(part).trigger(event)
      await flushPromises()
      const field = wrapper.findComponent(VTextField)
      expect(field.exists()).toBe(true)
      expect(document.activeElement).toBe(field.find('input').element)
      await field.find('input').setValue('Kenya')
      expect(text.value).toBe('Kenya')
    },
  )

  it('takes a text typed at rest and shows it in the text field', async () => {
    const text = ref('')
    const { wrapper } = await mountWithPage(searchOver(text), { shell: false })
    const input = wrapper.find('input').element
    input.value = 'H-'
    input.dispatchEvent(new Event('input'))
    await flushPromises()
    expect(text.value).toBe('H-')
    expect(
      (wrapper.findComponent(VTextField).find('input').element as HTMLInputElement).value,
    ).toBe('H-')
  })

  it('is the text field at once when given a text, and its clear leaves an empty text', async () => {
    const text = ref('Santos')
    const { wrapper } = await mountWithPage(searchOver(text), { shell: false })
    const field = wrapper.findComponent(VTextField)
    expect(field.exists()).toBe(true)
    await field.find('.v-field__clearable .v-icon').trigger('click')
    await flushPromises()
    expect(text.value).toBe('')
  })
})
