import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import AutoDetectToggle from './AutoDetectToggle.vue'
import ViewSwitcher from './ViewSwitcher.vue'

afterEach(unmountAll)

describe('AutoDetectToggle', () => {
  it.each([
    { stored: undefined, shown: 'Auto', hint: 'Stages detected automatically', after: 'false' },
    { stored: 'true', shown: 'Auto', hint: 'Stages detected automatically', after: 'false' },
    { stored: 'false', shown: 'Manual', hint: 'Mark stages manually', after: 'true' },
  ])(
    'stored $stored shows $shown and a click writes $after',
    async ({ stored, shown, hint, after }) => {
      const settings: Record<string, string> = stored ? { 'autoDetect.enabled': stored } : {}
      const { wrapper, shell } = await mountWithPage(AutoDetectToggle, {
        mirror: settings,
        shell: { settings },
      })
      const button = wrapper.get('[data-test="auto-detect-toggle"]')
      expect(button.text()).toContain(shown)
      expect(button.text()).toContain(hint)

      await button.trigger('click')
      await flushPromises()
      expect(shell?.settings.get('autoDetect.enabled')).toBe(after)
      expect(button.text()).not.toContain(shown)
      expect(button.attributes('aria-pressed')).toBe(after)
    },
  )
})

describe('ViewSwitcher', () => {
  async function openMenu(settings: Record<string, string> = {}) {
    const page = await mountWithPage(ViewSwitcher, { mirror: settings, shell: { settings } })
    await page.wrapper.get('[data-test="view-switcher"]').trigger('click')
    await flushPromises()
    const item = (selector: string) => {
      const found = document.querySelector<HTMLElement>(
        `[data-test="view-switcher-menu"] ${selector}`,
      )
      if (!found) throw new Error(`no menu entry ${selector}`)
      return found
    }
    return { ...page, item }
  }

  it('lists the three lanes with their colours and the four optional event buttons', async () => {
    const { item } = await openMenu({ 'colors.fan': '#123456' })
    const menu = item('')
    expect(menu.textContent).toContain('Chart lanes')
    expect(menu.textContent).toContain('Event buttons')
    expect(item('[data-lane="fan"] .swatch').style.background).toBe('#123456')
    expect([...menu.querySelectorAll('[data-event]')].map((el) => el.textContent.trim())).toEqual([
      'First Crack End',
      'Second Crack',
      'Second Crack End',
      'Cooling End',
    ])
  })

  it.each([
    { entry: '[data-lane="gas"]', key: 'lanes.gas', stored: undefined, written: 'false' },
    { entry: '[data-lane="drum"]', key: 'lanes.drum', stored: 'false', written: 'true' },
    {
      entry: '[data-event="secondCrackStart"]',
      key: 'events.secondCrackStart',
      stored: undefined,
      written: 'true',
    },
    {
      entry: '[data-event="coolingEnd"]',
      key: 'events.coolingEnd',
      stored: 'true',
      written: 'false',
    },
  ])(
    'a click on $entry writes $key = $written and keeps the menu open',
    async ({ entry, key, stored, written }) => {
      const { item, shell } = await openMenu(stored ? { [key]: stored } : {})
      expect(item(entry).getAttribute('aria-checked')).toBe(String(written === 'false'))

      item(entry).click()
      await flushPromises()
      expect(shell?.settings.get(key)).toBe(written)
      expect(item(entry).getAttribute('aria-checked')).toBe(written)
    },
  )
})
