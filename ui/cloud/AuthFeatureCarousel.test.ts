import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import 'vuetify/components'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import { setLocale } from '../i18n/i18n'
import AuthFeatureCarousel from './AuthFeatureCarousel.vue'

const title = () => $('[data-test=carousel-slide] .text-subtitle-2').textContent.trim()
const dots = () => [...document.querySelectorAll<HTMLButtonElement>('[data-test=carousel-dot]')]
const selected = () => dots().findIndex((d) => d.getAttribute('aria-selected') === 'true')

async function tick(ms: number) {
  await vi.advanceTimersByTimeAsync(ms)
  await flushPromises()
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['setInterval', 'clearInterval'] })
})

afterEach(() => {
  unmountAll()
  vi.useRealTimers()
})

describe('AuthFeatureCarousel', () => {
  it('turns every 5200 ms, wraps, pauses under the pointer, and a dot restarts the wait', async () => {
    const { wrapper } = await mountWithPage(AuthFeatureCarousel, { shell: false })
    expect(dots().map((d) => d.getAttribute('aria-label'))).toEqual([
      'Slide 1',
      'Slide 2',
      'Slide 3',
      'Slide 4',
      'Slide 5',
      'Slide 6',
    ])
    expect(title()).toBe('Plan the day')
    await tick(5199)
    expect(selected()).toBe(0)
    await tick(1)
    expect([selected(), title()]).toEqual([1, 'Cup what you roast'])

    $('[data-test=carousel]').dispatchEvent(new MouseEvent('mouseenter'))
    await tick(3 * 5200)
    expect(selected()).toBe(1)
    $('[data-test=carousel]').dispatchEvent(new MouseEvent('mouseleave'))
    await tick(5200)
    expect(selected()).toBe(2)

    await tick(2000)
    dots()[5].click()
    await flushPromises()
    expect([selected(), title()]).toEqual([5, 'Work as a team'])
    await tick(5199)
    expect(selected()).toBe(5)
    await tick(1)
    expect(selected()).toBe(0)

    wrapper.unmount()
    expect(vi.getTimerCount()).toBe(0)
  })
})

describe('AuthFeatureCarousel in a locale without its own feature list', () => {
  it('shows the English slides', async () => {
    const { i18n } = await mountWithPage(AuthFeatureCarousel, { shell: false })
    await setLocale('de-DE')
    await flushPromises()
    expect(i18n.global.locale.value).toBe('de-DE')
    expect(dots().map((d) => d.getAttribute('aria-label'))).toContain('Folie 6')
    expect(title()).toBe('Plan the day')
  })
})
