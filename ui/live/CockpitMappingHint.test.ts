import { flushPromises } from '@vue/test-utils'
import { afterEach, expect, it } from 'vitest'
import 'vuetify/components'
import { setLocale } from '../i18n/i18n'
import type { LocaleCode } from '../i18n/locales'
import { removeFakeShell } from '../testing/fakeShell'
import { mountWithPage, unmountAll } from '../testing/mountPage'
import CockpitMappingHint from './CockpitMappingHint.vue'

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

it.each([
  [
    'en-GB',
    'No channel is mapped to the bean temperature. Give the bean probe the role BT in Preferences › Hardware › Channel mapping & calibration.',
  ],
  [
    'de-DE',
    'Kein Kanal ist der Bohnentemperatur zugeordnet. Geben Sie dem Bohnenfühler die Rolle BT unter Einstellungen › Hardware › Kanalzuordnung und Kalibrierung.',
  ],
])(
  'streaming without a bean role, the cockpit says where to map one (%s)',
  async (locale, said) => {
    const { shell } = await mountWithPage(CockpitMappingHint)
    await setLocale(locale as LocaleCode)
    await flushPromises()
    expect(document.querySelector('[data-test=no-bean-role]')).toBeNull()
    shell?.emit('hardware:status', { state: 'connected', connector: 'Simulated', message: null })
    shell?.emit('hardware:samples', [{ channelId: 'bt', metric: 'custom' }])
    await flushPromises()
    expect(document.querySelector('[data-test=no-bean-role]')?.textContent.trim()).toBe(said)
    shell?.emit('hardware:samples', [{ channelId: 'bt', metric: 'bt' }])
    await flushPromises()
    expect(document.querySelector('[data-test=no-bean-role]')).toBeNull()
  },
)
