import { afterEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import { buttonNamed, mountWithPage, unmountAll } from '../testing/mountPage'
import ChargeAutoStartBanner from './ChargeAutoStartBanner.vue'
import { appendLiveSample } from './liveSamples'
import { showChargeBanner, useChargeAutoStart } from './useChargeAutoStart'

const AT_09_05_07 = new Date(2026, 4, 13, 9, 5, 7).getTime()

/** A hot steady probe, then a fall of `stepC` at the newest sample, taken at `atMs`. */
function charge(atMs: number, baselineC = 199.6, stepC = 25.4): void {
  const detector = useChargeAutoStart()
  detector.arm()
  const bt = [...Array<number>(9).fill(baselineC), baselineC - 5, baselineC - 15, baselineC - stepC]
  bt.unshift(baselineC)
  bt.forEach((btC, i) => {
    appendLiveSample({
      timestampMs: atMs - (bt.length - 1 - i) * 1000,
      elapsedSeconds: i,
      btC,
      etC: 230,
      rorCPerMin: 0,
      gasPct: null,
      fanPct: null,
      drumRpm: null,
      inletC: null,
      stackC: null,
      damperPct: null,
      state: 3,
    })
  })
  if (!detector.detected.value) throw new Error('the fixture is no charge')
}

function banner(): HTMLElement | null {
  return document.querySelector('[data-test=charge-banner]')
}

afterEach(() => {
  vi.useRealTimers()
  unmountAll()
})

describe('ChargeAutoStartBanner', () => {
  it.each([
    {
      unit: 'celsius',
      detail: 'We detected the charge at 09:05:07 (25°C step from 200°C). Adjust if needed.',
    },
    {
      unit: 'fahrenheit',
      detail: 'We detected the charge at 09:05:07 (45°F step from 392°F). Adjust if needed.',
    },
  ])('reports the step and the baseline in whole degrees of the user unit ($unit)', async (c) => {
    await mountWithPage(ChargeAutoStartBanner, { mirror: { 'units.temperature': c.unit } })
    expect(banner()).toBeNull()
    charge(AT_09_05_07)
    await nextTick()
    expect(banner()?.getAttribute('role')).toBe('status')
    expect(banner()?.getAttribute('aria-live')).toBe('polite')
    expect(banner()?.textContent).toContain('Auto-started')
    expect(document.querySelector('[data-test=charge-banner-detail]')?.textContent).toBe(c.detail)
  })

  it('goes 8 s after it shows, and a newer detection gives it 8 s again', async () => {
    await mountWithPage(ChargeAutoStartBanner)
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
    charge(AT_09_05_07)
    await nextTick()
    vi.advanceTimersByTime(7000)
    charge(AT_09_05_07 + 60_000, 205)
    await nextTick()
    expect(banner()?.textContent).toContain('09:06:07')
    vi.advanceTimersByTime(7000)
    expect(showChargeBanner.value).toBe(true)
    vi.advanceTimersByTime(1000)
    expect(showChargeBanner.value).toBe(false)
    await nextTick()
    expect(banner()).toBeNull()
  })

  it.each(['Adjust', 'Got it'])('"%s" dismisses it', async (label) => {
    await mountWithPage(ChargeAutoStartBanner)
    charge(AT_09_05_07)
    await nextTick()
    const button =
      label === 'Adjust'
        ? buttonNamed('Adjust')
        : document.querySelector<HTMLButtonElement>(`button[aria-label="${label}"]`)
    button?.click()
    expect(showChargeBanner.value).toBe(false)
  })

  it('leaves no timer behind when its screen closes', async () => {
    const { wrapper } = await mountWithPage(ChargeAutoStartBanner)
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
    charge(AT_09_05_07)
    await nextTick()
    wrapper.unmount()
    vi.advanceTimersByTime(8000)
    // Still to be shown on the next screen that has the banner.
    expect(showChargeBanner.value).toBe(true)
  })
})
