import { afterEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick, ref } from 'vue'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import DenseField from './DenseField.vue'

afterEach(() => {
  unmountAll()
})

// A list row's use of the field: a bound value, a label, a test id and Enter on the field.
function rowWith(start: string) {
  const value = ref(start)
  const entered = vi.fn()
  const Row = defineComponent({
    setup: () => () =>
      h(DenseField, {
        modelValue: value.value,
        'onUpdate:modelValue': (next: string) => (value.value = next),
        type: 'number',
        min: '0',
        step: '0.01',
        suffix: 'kg',
        ariaLabel: 'Actual weighed',
        'data-test': 'weigh',
        style: 'min-width: 110px',
        onKeydown: (event: KeyboardEvent) => {
          if (event.key === 'Enter') entered(value.value)
        },
      }),
  })
  return { Row, value, entered }
}

describe('DenseField', () => {
  it('shows the value, sends what is typed and hears Enter with the typed value', async () => {
    const { Row, value, entered } = rowWith('12')
    const { wrapper } = await mountWithPage(Row, { shell: false })
    const root = wrapper.find('[data-test=weigh]')
    const input = root.find('input')
    expect(root.attributes('style')).toContain('min-width: 110px')
    expect(input.element.value).toBe('12')
    expect(input.attributes()).toMatchObject({
      type: 'number',
      min: '0',
      step: '0.01',
      'aria-label': 'Actual weighed',
    })

    await input.setValue('12.05')
    expect(value.value).toBe('12.05')
    await input.trigger('keydown', { key: 'Enter' })
    expect(entered).toHaveBeenCalledWith('12.05')

    // a value set from outside replaces the text
    value.value = ''
    await nextTick()
    expect(input.element.value).toBe('')
  })

  it.each([
    ['a value, unfocused', '12', false, { active: true, focused: false }],
    ['empty, unfocused', '', false, { active: false, focused: false }],
    ['empty, focused', '', true, { active: true, focused: true }],
  ])(
    '%s: the suffix shows when the field holds text or the focus',
    async (_, start, focus, want) => {
      const { Row } = rowWith(start)
      const { wrapper } = await mountWithPage(Row, { shell: false })
      if (focus) await wrapper.find('input').trigger('focus')
      const classes = wrapper.find('[data-test=weigh]').classes()
      expect(classes.includes('dense-field--active')).toBe(want.active)
      expect(classes.includes('dense-field--focused')).toBe(want.focused)
      await wrapper.find('input').trigger('blur')
      expect(wrapper.find('[data-test=weigh]').classes()).not.toContain('dense-field--focused')
    },
  )

  it('a press on the suffix puts the caret in the field', async () => {
    const { Row } = rowWith('12')
    const { wrapper } = await mountWithPage(Row, { shell: false })
    const press = new MouseEvent('mousedown', { bubbles: true, cancelable: true })
    wrapper.find('.dense-field__suffix').element.dispatchEvent(press)
    expect(press.defaultPrevented).toBe(true)
    expect(document.activeElement).toBe(wrapper.find('input').element)
  })
})
