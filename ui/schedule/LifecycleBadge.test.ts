import { afterEach, describe, expect, it } from 'vitest'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import LifecycleBadge from './LifecycleBadge.vue'

afterEach(() => {
  unmountAll()
})

describe('LifecycleBadge', () => {
  it.each([
    ['planning', 'Planning', null],
    ['ready', 'Weighed', 'text-info'],
    ['roasted', 'Roasted', 'text-warning'],
    ['complete', 'Complete', 'text-success'],
    ['cancelled', 'Canceled', null],
  ] as const)('%s: its words, its colour and a drawn icon', async (lifecycle, words, colour) => {
    const { wrapper } = await mountWithPage(LifecycleBadge, { props: { lifecycle }, shell: false })
    const chip = wrapper.find('.v-chip')
    expect(chip.text()).toBe(words)
    expect(chip.classes().filter((c) => c.startsWith('text-'))).toEqual(colour ? [colour] : [])
    expect(chip.find('svg path').attributes('d')).toMatch(/^M/)
  })

  it('roasting: a pulsing dot in place of the icon', async () => {
    const { wrapper } = await mountWithPage(LifecycleBadge, {
      props: { lifecycle: 'roasting' },
      shell: false,
    })
    expect(wrapper.classes()).toContain('text-error')
    expect(wrapper.find('.roasting-dot').exists()).toBe(true)
    expect(wrapper.find('svg').exists()).toBe(false)
  })
})
