import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import type { ConnectResult } from '../cloud'
import { VApp } from 'vuetify/components'
import { i18n, prepareI18n } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { resetStores } from '../testing/storeResets'
import SignInScreen from './SignInScreen.vue'
import { useAppMode } from './useAppMode'
import { useNavigation } from './useNavigation'

const connection = vi.hoisted(() => ({
  connect: vi.fn<(text: string) => Promise<ConnectResult>>(),
  goOffline: vi.fn(() => Promise.resolve()),
}))

vi.mock('../cloud', async (original) => ({
  ...(await original<typeof import('../cloud')>()),
  useConnection: () => connection,
}))

async function openSignIn() {
  localStorage.clear()
  resetStores()
  await prepareI18n()
  const Page = defineComponent(() => () => h(VApp, () => h(SignInScreen, { version: '1.2.3' })))
  const wrapper = mount(Page, { global: { plugins: [i18n, createAppVuetify()] } })
  const field = wrapper.find('[data-test=connection-string] input')
  const connect = wrapper.find('[data-test=connect]')
  return {
    wrapper,
    type: (text: string) => field.setValue(text),
    connectEnabled: () => !(connect.element as HTMLButtonElement).disabled,
    submit: () => wrapper.find('form').trigger('submit'),
    appMode: () => useAppMode().appMode.value,
    destination: () => useNavigation().active.value,
  }
}

beforeEach(() => {
  connection.connect.mockReset()
  connection.goOffline.mockClear()
})

afterEach(() => {
  vi.restoreAllMocks()
})

describe('sign-in', () => {
  it.each([
    ['', false],
    ['    ', false],
    ['kalvetra:', false],
    ['kalvetra:/acme', false],
    ['https://kalvetra_abc@acme.kalvetra.com', false],
    ['kalvetra://', true],
    ['   kalvetra://kalvetra_abc@acme.kalvetra.com', true],
  ])('connect with %j enabled: %s', async (text, enabled) => {
    const page = await openSignIn()
    await page.type(text)
    expect(page.connectEnabled()).toBe(enabled)
  })

  it('hands over the text as typed and enters the application on Schedule', async () => {
    connection.connect.mockResolvedValue({ ok: true })
    const page = await openSignIn()
    await page.type('  kalvetra://kalvetra_abc@acme.kalvetra.com ')
    await page.submit()
    await flushPromises()
    expect(connection.connect).toHaveBeenCalledWith('  kalvetra://kalvetra_abc@acme.kalvetra.com ')
    expect(page.appMode()).toBe('app')
    expect(page.destination()).toBe('schedule')
  })

  it.each([
    ['invalid_uri', 'That is not a connection string.'],
    ['network_error', 'Could not reach Kalvetra.'],
    ['token_revoked', 'This connection string is no longer valid.'],
    ['handshake_failed', 'Kalvetra did not accept the connection.'],
  ] as const)('a %s failure shows its text and keeps the field', async (reason, text) => {
    connection.connect.mockResolvedValue({ ok: false, reason })
    const page = await openSignIn()
    await page.type('kalvetra://kalvetra_abc@acme.kalvetra.com')
    await page.submit()
    await flushPromises()
    expect(page.wrapper.find('[data-test=connect-error]').text()).toContain(text)
    expect(
      (page.wrapper.find('[data-test=connection-string] input').element as HTMLInputElement).value,
    ).toBe('kalvetra://kalvetra_abc@acme.kalvetra.com')
    expect(page.appMode()).toBe('auth')
    await page.type('kalvetra://kalvetra_abd@acme.kalvetra.com')
    expect(page.wrapper.find('[data-test=connect-error]').exists()).toBe(false)
  })

  it('shows the version under the form', async () => {
    const page = await openSignIn()
    expect(page.wrapper.text()).toContain('Version 1.2.3')
  })

  it('offline goes to the application on Schedule', async () => {
    const page = await openSignIn()
    await page.wrapper.find('[data-test=use-offline]').trigger('click')
    await flushPromises()
    expect(connection.goOffline).toHaveBeenCalled()
    expect(page.appMode()).toBe('app')
    expect(page.destination()).toBe('schedule')
  })
})
