import { mount } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h, nextTick } from 'vue'
import { createAppVuetify } from '../plugins/vuetify'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { startTheme, useThemeMode } from './useThemeMode'

// A colour-scheme query whose answer a test can change; `legacy` leaves out addEventListener as
// older web views do.
function fakeMedia(matches: boolean, legacy = false) {
  type Listener = (event: { matches: boolean }) => void
  const listeners: Listener[] = []
  const addEventListener = vi.fn((_type: string, listener: Listener) => {
    listeners.push(listener)
  })
  const addListener = vi.fn((listener: Listener) => {
    listeners.push(listener)
  })
  const list = {
    matches,
    media: '(prefers-color-scheme: dark)',
    addListener,
    removeListener: vi.fn(),
    ...(legacy ? {} : { addEventListener, removeEventListener: vi.fn() }),
  }
  return {
    list,
    matchMedia: vi.fn(() => list),
    subscriptions: () => [...addEventListener.mock.calls, ...addListener.mock.calls].length,
    change(next: boolean) {
      list.matches = next
      for (const listener of listeners) listener({ matches: next })
    },
  }
}

// A fresh page: the theme state is read as the page starts and at first use.
function freshPage(media: ReturnType<typeof fakeMedia> | null) {
  // Vuetify watches the query itself; it gets the real one so that the fake sees only ours.
  const vuetify = createAppVuetify()
  vi.stubGlobal('matchMedia', media ? media.matchMedia : undefined)
  resetStores()
  let store: ReturnType<typeof useThemeMode> | undefined
  const User = defineComponent({
    setup() {
      store = useThemeMode()
      return () => h('div')
    },
  })
  const mountUser = () => {
    const wrapper = mount(User, { global: { plugins: [vuetify] } })
    if (!store) throw new Error('set-up did not run')
    return { wrapper, store }
  }
  return {
    vuetify,
    mountUser,
    settings: useSettings(),
    applied: () => vuetify.theme.global.name.value,
  }
}

beforeEach(() => {
  localStorage.clear()
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('start-up', () => {
  it.each([
    ['nothing stored, light system', null, false, 'auto', 'kalvetraLight'],
    ['nothing stored, dark system', null, true, 'auto', 'kalvetraDark'],
    ['light', 'light', true, 'light', 'kalvetraLight'],
    ['dark', 'dark', false, 'dark', 'kalvetraDark'],
    ['auto', 'auto', false, 'auto', 'kalvetraLight'],
    ['an unknown mode', 'sepia', false, 'auto', 'kalvetraLight'],
    ['a mode in capitals', 'Dark', false, 'auto', 'kalvetraLight'],
  ])(
    'with %s starts in its theme and applies it on mount',
    (_, stored, systemDark, mode, theme) => {
      if (stored !== null) localStorage.setItem('brovika.theme.mode', stored)
      const page = freshPage(fakeMedia(systemDark))

      expect(startTheme()).toBe(theme)
      const { store } = page.mountUser()

      expect(store.mode.value).toBe(mode)
      expect(store.isDark.value).toBe(theme === 'kalvetraDark')
      expect(page.applied()).toBe(theme)
    },
  )

  it('without the media-query facility takes auto as dark and mounts without subscribing', async () => {
    localStorage.setItem('brovika.theme.mode', 'light')
    const page = freshPage(null)
    const { store } = page.mountUser()
    expect(page.applied()).toBe('kalvetraLight')

    await store.setMode('auto')

    expect(store.isDark.value).toBe(true)
    expect(page.applied()).toBe('kalvetraDark')
  })

  it('reads the stored mode at the first use only', () => {
    const page = freshPage(fakeMedia(false))
    void page.settings.set('theme.mode', 'dark')
    const first = page.mountUser()
    void page.settings.set('theme.mode', 'light')
    const second = page.mountUser()

    expect([first.store.mode.value, second.store.mode.value]).toEqual(['dark', 'dark'])
  })
})

describe('following the platform', () => {
  it.each([
    ['its change event', false],
    ['the older listener form', true],
  ])('in auto follows the colour scheme through %s', async (_, legacy) => {
    localStorage.setItem('brovika.theme.mode', 'dark')
    const media = fakeMedia(false, legacy)
    const page = freshPage(media)
    const { store } = page.mountUser()
    await store.setMode('auto')
    expect(page.applied()).toBe('kalvetraLight')

    media.change(true)
    await nextTick()

    expect(store.isDark.value).toBe(true)
    expect(page.applied()).toBe('kalvetraDark')
    expect(media.subscriptions()).toBe(1)
  })

  it('ignores the platform in a fixed mode', async () => {
    localStorage.setItem('brovika.theme.mode', 'light')
    const media = fakeMedia(false)
    const page = freshPage(media)
    const { store } = page.mountUser()

    media.change(true)
    await nextTick()

    expect(store.isDark.value).toBe(false)
    expect(page.applied()).toBe('kalvetraLight')
  })

  it('subscribes once per page and keeps the subscription after every user has gone', async () => {
    const media = fakeMedia(false)
    const page = freshPage(media)
    const first = page.mountUser()
    const second = page.mountUser()
    expect(media.subscriptions()).toBe(1)
    expect(media.list.addEventListener).toHaveBeenCalledWith('change', expect.any(Function))

    first.wrapper.unmount()
    second.wrapper.unmount()
    media.change(true)
    await nextTick()

    expect(media.list.removeEventListener).not.toHaveBeenCalled()
    expect(second.store.isDark.value).toBe(true)
    // With no component mounted nothing applies the theme.
    expect(page.applied()).toBe('kalvetraLight')
  })
})

describe('setMode', () => {
  it('switches at once and applies the theme once the setting is stored', async () => {
    const shell = installFakeShell()
    const page = freshPage(fakeMedia(false))
    const { store } = page.mountUser()

    const pending = store.setMode('dark')

    expect(store.mode.value).toBe('dark')
    expect(shell.settings.has('theme.mode')).toBe(false)
    await pending
    expect(shell.settings.get('theme.mode')).toBe('dark')
    expect(page.applied()).toBe('kalvetraDark')
  })

  it('keeps and applies the new mode when the setting cannot be stored', async () => {
    const shell = installFakeShell()
    shell.fail.settingsSet = true
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const page = freshPage(fakeMedia(true))
    const { store } = page.mountUser()

    await expect(store.setMode('light')).resolves.toBeUndefined()

    expect(store.mode.value).toBe('light')
    expect(page.applied()).toBe('kalvetraLight')
    expect(error).toHaveBeenCalledWith('[useSettings] settings_set failed:', 'writing setting')
  })

  it('is shared by every user of the page', async () => {
    const page = freshPage(fakeMedia(false))
    const preferences = page.mountUser()
    const chart = page.mountUser()

    await preferences.store.setMode('dark')

    expect(chart.store.isDark.value).toBe(true)
  })
})
