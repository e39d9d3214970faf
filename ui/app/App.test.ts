import { flushPromises, mount } from '@vue/test-utils'
import type { VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { i18n, prepareI18n } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { screenDialogs } from './screenDialogs'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import type { FakeShellOptions } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { useEventDetection } from '../live/eventDetection'
import LiveRoastScreen from '../live/LiveRoastScreen.vue'
import App from './App.vue'
import { useAppMode } from '../shared/useAppMode'

// The chart draws on a canvas, which the test page lacks.
vi.mock('../charts/RoastChart.vue', () => ({ default: { render: () => null } }))

interface Page {
  wrapper: VueWrapper
  shell: ReturnType<typeof installFakeShell>
  appMode: () => string
  text: () => string
}

const mounted: VueWrapper[] = []

// A fresh page each time: the stores are module-level and read their settings at first use.
async function openPage(
  mirror: Record<string, string>,
  options: FakeShellOptions = {},
): Promise<Page> {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({
    ...options,
    commands: {
      'plugin:app|version': () => '9.9.9',
      check_for_update: () => ({
        current: '9.9.9',
        latest: '9.9.9',
        updateAvailable: false,
        url: '',
        notes: '',
      }),
      ...options.commands,
    },
  })
  resetStores()
  await prepareI18n()
  const wrapper = mount(App, {
    attachTo: document.body,
    global: { plugins: [i18n, createAppVuetify(), screenDialogs] },
  })
  mounted.push(wrapper)
  // The live session loads once the first screen is painted; the menus subscribe once it runs.
  await new Promise((painted) => requestAnimationFrame(() => setTimeout(painted, 0)))
  await vi.dynamicImportSettled()
  await flushPromises()
  return {
    wrapper,
    shell,
    appMode: () => useAppMode().appMode.value,
    text: () => document.body.textContent,
  }
}

function title(page: Page): string {
  return page.wrapper.find('[data-test=page-title]').text()
}

function buttonNamed(label: string): HTMLButtonElement {
  const found = [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === label)
  if (!found) throw new Error(`no button "${label}"`)
  return found
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
  vi.stubGlobal(
    'fetch',
    vi.fn(() => Promise.reject(new Error('offline'))),
  )
  // Vuetify places its snackbar against the visual viewport, which happy-dom lacks.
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
})

afterEach(() => {
  for (const wrapper of mounted.splice(0)) wrapper.unmount()
  removeFakeShell()
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
  document.body.innerHTML = ''
})

describe('menu events', () => {
  it('navigate takes a trimmed destination and enters the application; anything else changes nothing', async () => {
    const page = await openPage({})
    expect(page.wrapper.find('[data-test=sign-in]').exists()).toBe(true)

    page.shell.emit('menu:navigate', 'foo')
    await flushPromises()
    expect(page.appMode()).toBe('auth')
    expect(page.wrapper.find('[data-test=sign-in]').exists()).toBe(true)

    page.shell.emit('menu:navigate', ' roasts ')
    await flushPromises()
    expect(page.appMode()).toBe('app')
    // The application's frame loads when it first shows.
    await vi.dynamicImportSettled()
    await flushPromises()
    expect(title(page)).toBe('Roasts')
    expect(page.shell.settings.get('nav.destination')).toBe('roasts')
  })

  it('open-preferences with blanks opens the default section', async () => {
    const page = await openPage({ 'connection.mode': 'offline' })
    const exposed = page.wrapper.vm as unknown as {
      preferencesOpen: boolean
      preferencesSectionId: string | null
    }
    page.shell.emit('menu:open-preferences', '   ')
    expect(exposed.preferencesOpen).toBe(true)
    expect(exposed.preferencesSectionId).toBeNull()
    page.shell.emit('menu:open-preferences', ' units ')
    expect(exposed.preferencesSectionId).toBe('units')
  })

  it('a window event opens the cloud section', async () => {
    const page = await openPage({ 'connection.mode': 'offline' })
    window.dispatchEvent(new Event('brovika:open-cloud-prefs'))
    const exposed = page.wrapper.vm as unknown as {
      preferencesOpen: boolean
      preferencesSectionId: string | null
    }
    expect(exposed.preferencesOpen).toBe(true)
    expect(exposed.preferencesSectionId).toBe('cloud')
  })

  it('releases every subscription when the window goes away', async () => {
    const page = await openPage({ 'connection.mode': 'offline' })
    // The update banner is an async part of the window: it subscribes once its code has loaded.
    await vi.waitFor(() => {
      expect(page.shell.listeners.get('menu:check-updates')?.size).toBe(1)
    })
    const subscribed = [...page.shell.listeners].map(
      ([event, set]) => `${event} ${String(set.size)}`,
    )
    expect(subscribed.sort()).toEqual([
      'menu:capture-chart 1',
      'menu:check-updates 1',
      'menu:navigate 1',
      'menu:open-preferences 1',
      'roast:connection 1',
      'roast:sample 1',
      'screenshot:error 1',
      'screenshot:saved 1',
    ])
    page.wrapper.unmount()
    mounted.splice(0)
    // The live store's own subscriptions last as long as the page, not the window's.
    const left = [...page.shell.listeners].filter(([, set]) => set.size > 0).map(([e]) => e)
    expect(left.sort()).toEqual(['roast:connection', 'roast:sample'])
  })
})

describe('screenshots', () => {
  it('a screen-recording refusal asks for the permission and closes once it is granted', async () => {
    const permission = vi.fn(() => true)
    const page = await openPage(
      { 'connection.mode': 'offline' },
      { commands: { screenshot_permission: permission } },
    )
    page.shell.emit('screenshot:error', 'Screen Recording not granted')
    await flushPromises()
    expect(page.text()).toContain('Screen Recording permission is needed to capture')
    buttonNamed('Allow screen recording').click()
    await flushPromises()
    expect(permission).toHaveBeenCalledWith({ prompt: true })
    expect(page.wrapper.findComponent({ name: 'VSnackbar' }).props('modelValue')).toBe(false)
  })

  it('a chart capture without a chart says so and saves nothing', async () => {
    const save = vi.fn(() => '/p/x.png')
    const page = await openPage(
      { 'connection.mode': 'offline' },
      { commands: { save_chart_png: save } },
    )
    page.shell.emit('menu:capture-chart', '')
    await flushPromises()
    expect(page.text()).toContain('No chart to capture — open the live roast view first')
    expect(save).not.toHaveBeenCalled()
  })
})

describe('a running roast', () => {
  it('fills the window instead of the frame; its Preferences keep their section, its exit signs out', async () => {
    const page = await openPage({ 'connection.mode': 'offline', 'nav.destination': 'live' })
    const exposed = page.wrapper.vm as unknown as {
      preferencesOpen: boolean
      preferencesSectionId: string | null
    }
    page.shell.emit('menu:open-preferences', 'units')
    exposed.preferencesOpen = false
    useAppMode().setLiveState('active')
    await vi.waitFor(() => {
      expect(page.wrapper.findComponent(LiveRoastScreen).exists()).toBe(true)
    })
    expect(page.wrapper.find('[data-test=page-title]').exists()).toBe(false)

    const screen = page.wrapper.findComponent(LiveRoastScreen)
    screen.vm.$emit('openPreferences')
    expect([exposed.preferencesOpen, exposed.preferencesSectionId]).toEqual([true, 'units'])
    screen.vm.$emit('exitPreview')
    expect(page.appMode()).toBe('auth')

    useAppMode().setLiveState('idle')
    await flushPromises()
    expect(page.wrapper.findComponent(LiveRoastScreen).exists()).toBe(false)
    expect(title(page)).toBe('Live Roast')
  })
})

describe('the update strip', () => {
  it.each([
    ['https://downloads.kalvetra.io/brovika/9.9.10', 1],
    ['http://downloads.kalvetra.io/brovika/9.9.10', 0],
  ])('Download of %s opens %i address(es)', async (url, opened) => {
    const openUrl = vi.fn(() => null)
    const page = await openPage(
      { 'connection.mode': 'offline' },
      {
        commands: {
          check_for_update: () => ({
            current: '9.9.9',
            latest: '9.9.10',
            updateAvailable: true,
            url,
            notes: '',
          }),
          'plugin:opener|open_url': openUrl,
        },
      },
    )
    expect(page.text()).toContain('Update available')
    await page.wrapper.find('[data-test=update-download]').trigger('click')
    await flushPromises()
    expect(openUrl).toHaveBeenCalledTimes(opened)
  })
})

describe('start-up', () => {
  it('shows the version the shell reports on the sign-in screen', async () => {
    const page = await openPage({})
    expect(page.text()).toContain('Version 9.9.9')
  })

  it('an offline relaunch opens on the stored destination', async () => {
    const page = await openPage(
      { 'connection.mode': 'offline', 'nav.destination': 'cuppings' },
      { settings: { 'nav.destination': 'roasts' } },
    )
    expect(title(page)).toBe('Cuppings')
    expect(page.appMode()).toBe('app')
  })

  it('the board feeds the live store and detection marks its events on any screen', async () => {
    const page = await openPage({ 'connection.mode': 'offline', 'nav.destination': 'inventory' })
    const recorded: string[] = []
    useEventDetection().setSession({
      events: () => recorded.map((type) => ({ type })),
      recordEvent: (type) => recorded.push(type),
    })
    for (const [t, btC] of [200, 200, 195, 180, 170].entries())
      page.shell.emit('roast:sample', { ...BOARD_SAMPLE, elapsedSeconds: t, btC })
    expect(recorded).toEqual(['charge'])
    expect(title(page)).toBe('Inventory')
  })
})

const BOARD_SAMPLE = {
  timestampMs: 0,
  etC: 220,
  rorCPerMin: 0,
  gasPct: null,
  fanPct: null,
  drumRpm: null,
  inletC: null,
  stackC: null,
  damperPct: null,
  state: 0,
}

describe('the beta notice', () => {
  const field = () =>
    document.querySelector<HTMLInputElement>('[data-test=connection-string] input')

  it('holds the keyboard until confirmed, then hands it to the connection-string field', async () => {
    const page = await openPage({})
    const cta = document.querySelector<HTMLElement>('[data-test=beta-cta]')
    expect(cta).not.toBeNull()
    expect(document.activeElement).toBe(cta)
    // the page behind takes neither focus nor keys
    expect(document.querySelector('.v-application')?.hasAttribute('inert')).toBe(true)
    expect(field()?.closest('[inert]')).not.toBeNull()

    cta?.click()
    await flushPromises()
    expect(document.querySelector('.v-application')?.hasAttribute('inert')).toBe(false)
    expect(document.activeElement).toBe(field())
    expect(page.shell.settings.get('beta.disclaimer_acknowledged')).toBe('1')
  })

  it('once confirmed it stays away and the field has the focus from the start', async () => {
    await openPage({ 'beta.disclaimer_acknowledged': '1' })
    expect(document.querySelector('[data-test=beta-cta]')).toBeNull()
    expect(document.querySelector('.v-application')?.hasAttribute('inert')).toBe(false)
    expect(document.activeElement).toBe(field())
  })
})

describe('the live destination', () => {
  it('waits for a roast in the frame, opens Help from there, and the rail pulses while samples arrive', async () => {
    const page = await openPage(
      {
        'connection.mode': 'offline',
        'nav.destination': 'live',
        'beta.disclaimer_acknowledged': '1',
      },
      { commands: { schedules_list_unsynced: () => [] } },
    )
    // The screen is loaded with the first visit.
    await vi.waitFor(
      () => {
        expect(document.querySelector('[data-test=quick-start]')).not.toBeNull()
      },
      { timeout: 20_000 },
    )
    expect(document.querySelector('[data-nav=live] [data-test=live-dot]')).toBeNull()

    document.querySelector<HTMLElement>('[data-test=quick-start]')?.click()
    await flushPromises()
    const exposed = page.wrapper.vm as unknown as { helpOpen: boolean; helpTopic: string | null }
    expect([exposed.helpOpen, exposed.helpTopic]).toEqual([true, 'quickstart'])

    page.shell.emit('roast:sample', { ...BOARD_SAMPLE, elapsedSeconds: 0, btC: 25 })
    await flushPromises()
    expect(document.querySelector('[data-nav=live] [data-test=live-dot]')).not.toBeNull()
  })
})
