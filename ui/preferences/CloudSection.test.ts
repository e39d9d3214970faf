import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import 'vuetify/components'
import { useAppMode } from '../shared/useAppMode'
import { removeFakeShell } from '../testing/fakeShell'
import { installFakeTenant } from '../testing/fakeTenant'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import CloudSection from './CloudSection.vue'

async function open(settings: Record<string, string>, secrets: Record<string, string> = {}) {
  installFakeTenant()
  const page = await mountWithPage(CloudSection, { mirror: settings, shell: { settings, secrets } })
  useAppMode().setAppMode('app')
  return page
}

function text(selector: string): string {
  return $(selector).textContent.replace(/\s+/g, ' ').trim()
}

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

describe('the cloud section', () => {
  it.each([
    [
      'connected',
      LINKED_SETTINGS,
      'Connected to Kalvetra',
      'cloud-disconnect',
      'Roastery Acme Roasters Host localhost:8080',
    ],
    [
      'connected to no named tenant',
      { ...LINKED_SETTINGS, 'connection.tenantName': '' },
      'Connected to Kalvetra',
      'cloud-disconnect',
      'Host localhost:8080',
    ],
    ['offline', { 'connection.mode': 'offline' }, 'Offline mode', 'cloud-connect', null],
    ['signed out', {}, 'Not signed in', 'cloud-sign-in', null],
  ])('%s: title, button and facts', async (_, settings, title, button, facts) => {
    await open(settings, LINKED_SECRETS)
    expect(text('[data-test=cloud-title]')).toBe(title)
    expect(document.querySelector(`[data-test=${button}]`)).not.toBeNull()
    const shown = [...document.querySelectorAll('.facts dt, .facts dd')].map((e) => e.textContent)
    expect(shown.length ? shown.join(' ') : null).toBe(facts)
  })

  it('"Disconnect" asks first, then signs out, shows sign-in and closes Preferences', async () => {
    const { wrapper, shell } = await open(LINKED_SETTINGS, LINKED_SECRETS)
    $('[data-test=cloud-disconnect]').click()
    await flushPromises()
    expect(text('[data-test=cloud-confirm]')).toContain('Disconnect from Kalvetra?')
    $('[data-test=cloud-confirm-cancel]').click()
    await flushPromises()
    expect(shell?.settings.get('connection.mode')).toBe('connected')
    expect(wrapper.emitted('close')).toBeUndefined()

    $('[data-test=cloud-disconnect]').click()
    await flushPromises()
    $('[data-test=cloud-confirm-disconnect]').click()
    await flushPromises()
    expect(shell?.settings.get('connection.mode')).toBe('')
    expect(shell?.secrets.has('cloud.token')).toBe(false)
    expect(useAppMode().appMode.value).toBe('auth')
    expect(wrapper.emitted('close')).toHaveLength(1)
  })

  it.each([
    ['cloud-connect', { 'connection.mode': 'offline' }],
    ['cloud-sign-in', {}],
  ])('%s goes to sign-in at once and closes Preferences', async (button, settings) => {
    const { wrapper, shell } = await open(settings)
    $(`[data-test=${button}]`).click()
    // No waiting for the sign-out's writes.
    expect(useAppMode().appMode.value).toBe('auth')
    expect(wrapper.emitted('close')).toHaveLength(1)
    await flushPromises()
    expect(shell?.settings.get('connection.mode')).toBe('')
  })
})
