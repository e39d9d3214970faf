import { flushPromises, mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import type { ConnectResult } from '../cloud'
import { VApp } from 'vuetify/components'
import { i18n, prepareI18n, setLocale } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { useInventory } from '../inventory'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import SignInScreen from './SignInScreen.vue'
import { useSignInFollowUp } from './signInFollowUp'
import { useAppMode } from '../shared/useAppMode'
import { useNavigation } from '../shared/useNavigation'

const connection = vi.hoisted(() => ({
  connect: vi.fn<(text: string) => Promise<ConnectResult>>(),
  goOffline: vi.fn(() => Promise.resolve()),
  host: { value: 'acme.kalvetra.com' },
  isConnected: { value: true },
}))

vi.mock('../cloud', async (original) => ({
  ...(await original<typeof import('../cloud')>()),
  useConnection: () => connection,
}))

async function openSignIn() {
  localStorage.clear()
  resetStores()
  return mountSignIn()
}

const mounted: { unmount: () => void }[] = []

async function mountSignIn() {
  // Vuetify places its dialogs against the visual viewport, which happy-dom lacks.
  vi.stubGlobal(
    'visualViewport',
    Object.assign(new EventTarget(), {
      width: 1280,
      height: 800,
      offsetLeft: 0,
      offsetTop: 0,
      scale: 1,
    }),
  )
  await prepareI18n()
  const Page = defineComponent(() => () => h(VApp, () => h(SignInScreen, { version: '1.2.3' })))
  const wrapper = mount(Page, {
    attachTo: document.body,
    global: { plugins: [i18n, createAppVuetify()] },
  })
  mounted.push(wrapper)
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
  for (const wrapper of mounted.splice(0)) wrapper.unmount()
  document.body.innerHTML = ''
  vi.unstubAllGlobals()
  removeFakeShell()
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
    ['invalid_uri', "That doesn't look like a Kalvetra connection string."],
    ['network_error', "Couldn't reach your Kalvetra account."],
    ['token_revoked', "This connection isn't recogni"],
    ['handshake_failed', "Kalvetra didn't respond as expected."],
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

  // A greyed Connect, or one that would fail at once, is explained under the field itself
  it.each([
    ['', 'Paste the connection string from your Kalvetra account to connect.', false],
    ['hello', 'A connection string starts with kalvetra://', false],
    ['kalvetra://abc@acme.kalvetra.com', 'After kalvetra:// comes the access token', true],
    ['kalvetra://kalvetra_abc', 'After the token comes @', true],
    ['kalvetra://kalvetra_abc@acme.kalvetra.com/api', 'Nothing may follow the host', true],
    ['kalvetra://kalvetra_abc@acme.kalvetra.com', '', true],
  ])('beside %j the field says %j (connect enabled: %s)', async (text, reason, enabled) => {
    const page = await openSignIn()
    await page.type(text)
    const messages = page.wrapper.find('[data-test=connection-string] .v-messages').text()
    if (reason) expect(messages).toContain(reason)
    else expect(messages).toBe('')
    expect(page.connectEnabled()).toBe(enabled)
  })

  it('names the fault in the page language', async () => {
    const page = await openSignIn()
    try {
      await setLocale('de-DE')
      await page.type('hello')
      await flushPromises()
      expect(page.wrapper.find('[data-test=connection-string] .v-messages').text()).toBe(
        'Eine Verbindungszeichenfolge beginnt mit kalvetra://',
      )
    } finally {
      await setLocale('en-GB')
    }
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

describe('after a connect', () => {
  const KEY = 'reconcile.completed_for.acme.kalvetra.com'

  // A desktop shell whose database holds local data or not. Its queue holds one cupping, which
  // no tenant takes here (the connection is a stand-in): each pass records one failure on it.
  async function connectWith({
    reconciled,
    localData,
  }: {
    reconciled: string
    localData: boolean
  }) {
    localStorage.clear()
    const shell = installFakeShell({
      settings: { [KEY]: reconciled },
      commands: {
        inventory_has_local_data: () => localData,
        inventory_outbox_pending: () => [
          {
            event_uuid: 'e-1',
            event_type: 'cupping.upsert',
            payload: '{}',
            local_uuid: null,
            created_at: 0,
            attempts: 0,
            last_error: null,
            completed_at: null,
            result: null,
          },
        ],
        inventory_outbox_fail: () => null,
        inventory_beans_list: () => [],
        inventory_suppliers_list: () => [],
        inventory_warehouse_locations_list: () => [],
        inventory_dry_inventory_list: () => [],
      },
    })
    resetStores()
    await useSettings().loadAll()
    connection.connect.mockResolvedValue({ ok: true })
    const page = await mountSignIn()
    await page.type('kalvetra://kalvetra_abc@acme.kalvetra.com')
    await page.submit()
    await flushPromises()
    const passes = () => shell.invoke.mock.calls.filter(([cmd]) => cmd === 'inventory_outbox_fail')
    return { page, shell, passes, wizardOpen: () => useSignInFollowUp().wizardOpen.value }
  }

  it.each([
    ['reconciled for this host before', '1', true],
    ['no local data', '', false],
  ])('with %s it enters the application at once', async (_, reconciled, localData) => {
    const { page, wizardOpen, passes } = await connectWith({ reconciled, localData })
    expect(wizardOpen()).toBe(false)
    expect(page.appMode()).toBe('app')
    expect(page.destination()).toBe('schedule')
    // the hold ends as the screen goes on, and its end starts a pass
    expect(passes()).toHaveLength(1)
  })

  it('with local data opens the wizard, sends nothing until done, then records the host', async () => {
    const { page, wizardOpen, passes } = await connectWith({ reconciled: '0', localData: true })
    expect(wizardOpen()).toBe(true)
    expect(page.appMode()).toBe('auth')
    await useInventory().drainOutbox()
    expect(passes()).toHaveLength(0)

    // the frame shows the wizard, whose "Continue" ends it
    useSignInFollowUp().wizardDone()
    await flushPromises()
    expect(useSettings().get(KEY)).toBe('1')
    expect(wizardOpen()).toBe(false)
    expect(page.appMode()).toBe('app')
    expect(page.destination()).toBe('schedule')
    expect(passes()).toHaveLength(1)
  })
})
