/* eslint-disable vue/one-component-per-file */
import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { defineComponent, h, ref } from 'vue'
import { VSelect } from 'vuetify/components'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import FilterChoice from './FilterChoice.vue'

afterEach(() => {
  unmountAll()
})

const ITEMS = [{ title: 'All countries', value: '' }, 'Kenya', { title: 'Peru (Cusco)', value: 7 }]

/** What the eye and a screen reader get of a select at rest. */
function look(root: Element) {
  const input = root.querySelector('input')
  const classes = (el: Element | null) => [...(el?.classList ?? [])].sort()
  return {
    input: classes(root),
    field: classes(root.querySelector('.v-field')),
    selection: root.querySelector('.v-select__selection-text')?.textContent ?? null,
    placeholder: input?.getAttribute('placeholder'),
    label: input?.getAttribute('aria-label'),
    icon: root.querySelector('.v-field__append-inner svg path')?.getAttribute('d'),
  }
}

describe('FilterChoice', () => {
  it.each([
    ['a placeholder', { placeholder: 'All coffees', clearable: true }, null],
    ['an item record', {}, ''],
    ['a plain item', { variant: 'solo-filled', flat: true }, 'Kenya'],
    ['a record with a number', { variant: 'solo-filled', flat: true }, 7],
    ['a value no item has', {}, 'Brazil'],
    ['an item for null', { items: [{ title: 'Any score', value: null }, 80] }, null],
  ] as const)('at rest looks as the select with %s', async (_, extra, value) => {
    const props = {
      items: ITEMS as readonly unknown[],
      ariaLabel: 'Country',
      modelValue: value,
      ...extra,
    }
    const { wrapper } = await mountWithPage(
      defineComponent({
        render: () =>
          h('div', [
            h(FilterChoice, { ...props, 'data-test': 'light' }),
            h(VSelect, {
              ...props,
              'aria-label': 'Country',
              density: 'compact',
              hideDetails: true,
              'data-test': 'select',
            }),
          ]),
      }),
      { shell: false },
    )
    expect(wrapper.findComponent(FilterChoice).findComponent(VSelect).exists()).toBe(false)
    const light = look(wrapper.find('[data-test=light]').element)
    expect(light).toEqual(look(wrapper.find('[data-test=select]').element))
  })

  it.each([
    ['focused, hands over to the select, focused and closed', 'focus', false],
    ['pressed, hands over to the select, open', 'mousedown', true],
  ] as const)('%s', async (_, event, open) => {
    const chosen = ref<unknown>(null)
    const { wrapper } = await mountWithPage(
      defineComponent({
        render: () =>
          h(FilterChoice, {
            items: ITEMS,
            placeholder: 'All countries',
            clearable: true,
            modelValue: chosen.value,
            'onUpdate:modelValue': (v: unknown) => (chosen.value = v),
          }),
      }),
      { shell: false },
    )
    await wrapper.find(event === 'focus' ? 'input' : '.v-input').trigger(event)
    await flushPromises()
    const select = wrapper.findComponent(VSelect)
    expect(select.exists()).toBe(true)
    expect(document.activeElement).toBe(select.find('input').element)
    expect(select.props('menu')).toBe(open)
    select.vm.$emit('update:modelValue', 'Kenya')
    await flushPromises()
    expect(chosen.value).toBe('Kenya')
  })

  it('is the select at once when it holds a value it can clear', async () => {
    const { wrapper } = await mountWithPage(FilterChoice, {
      props: { items: ITEMS, clearable: true, modelValue: 'Kenya' },
      shell: false,
    })
    expect(wrapper.findComponent(VSelect).exists()).toBe(true)
  })
})
