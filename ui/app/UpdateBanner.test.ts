import { flushPromises, mount } from '@vue/test-utils'
import type { Component } from 'vue'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { createVuetify } from 'vuetify'
import * as components from 'vuetify/components'
import { i18n } from '../i18n/i18n'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import BetaDisclaimerDialog from './BetaDisclaimerDialog.vue'
import UpdateBanner from './UpdateBanner.vue'
import { installerUrl } from './useUpdater'

const OFFER = { version: '1.2.0', currentVersion: '1.1.40', date: '', body: '' }
const mounted: { unmount: () => void }[] = []

function mountIt(component: Component) {
  const wrapper = mount(component, {
    attachTo: document.body,
    global: { plugins: [createVuetify({ components }), i18n] },
  })
  mounted.push(wrapper)
  return wrapper
}

const text = (css: string) => document.querySelector(css)?.textContent.trim() ?? null
const click = (css: string) => {
  ;(document.querySelector(css) as HTMLElement).click()
}

beforeEach(() => {
  vi.useFakeTimers()
  // Vuetify's overlays measure the visual viewport, which happy-dom lacks.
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
  vi.spyOn(console, 'error').mockImplementation(() => {})
  resetStores()
})
afterEach(() => {
  for (const w of mounted.splice(0)) w.unmount()
  removeFakeShell()
  vi.useRealTimers()
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
})

describe('UpdateBanner', () => {
  it('checks 5000 ms after mounting and every six hours, until unmounted', async () => {
    const shell = installFakeShell({ commands: { 'plugin:updater|check': () => null } })
    const wrapper = mountIt(UpdateBanner)
    await flushPromises()
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(0)
    await vi.advanceTimersByTimeAsync(4999)
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(0)
    await vi.advanceTimersByTimeAsync(1)
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(1)
    await vi.advanceTimersByTimeAsync(21_600_000 - 5000)
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(2)
    wrapper.unmount()
    mounted.length = 0
    await vi.advanceTimersByTimeAsync(21_600_000 * 2)
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(2)
  })

  it('shows progress, "Preparing download…" without a total, and restarts after installing', async () => {
    let events: (payload: unknown) => void = () => {}
    let finish: () => void = () => {}
    const shell = installFakeShell({
      commands: {
        'plugin:updater|check': () => OFFER,
        'plugin:updater|download_and_install': () =>
          new Promise<null>((r) => {
            finish = () => {
              r(null)
            }
          }),
        'plugin:process|restart': () => null,
      },
    })
    mountIt(UpdateBanner)
    await vi.advanceTimersByTimeAsync(5000)
    expect(text('[data-test=update-subtitle]')).toBe('Kalvetra Brovika 1.2.0 is ready to install.')
    click('[data-test=update-now]')
    await flushPromises()
    events = (p) => {
      shell.emit('updater:download', p)
    }
    expect(shell.callsOf('plugin:updater|download_and_install')).toEqual([{ version: '1.2.0' }])
    const rail = () =>
      (document.querySelector('[data-test=update-rail]') as HTMLElement).style.width

    // No total: "Preparing download…" and the 4 % rail until Finished.
    events({ event: 'Started', contentLength: null })
    events({ event: 'Progress', chunkLength: 500 })
    await flushPromises()
    expect(text('[data-test=update-subtitle]')).toBe('Preparing download…')
    expect(rail()).toBe('4%')
    events({ event: 'Finished' })
    await flushPromises()
    expect(text('[data-test=update-subtitle]')).toBe('Downloading… 100%')
    expect(rail()).toBe('100%')
    finish()
    await flushPromises()
    expect(shell.callsOf('plugin:process|restart')).toHaveLength(1)
  })

  it('rounds the downloaded share of the total', async () => {
    const shell = installFakeShell({
      commands: {
        'plugin:updater|check': () => OFFER,
        'plugin:updater|download_and_install': () => new Promise(() => {}),
      },
    })
    mountIt(UpdateBanner)
    await vi.advanceTimersByTimeAsync(5000)
    click('[data-test=update-now]')
    await flushPromises()
    const cases: [number, string][] = [
      [1, 'Preparing download…'], // 0.33 % rounds to 0
      [1, 'Downloading… 1%'], // 0.67 % rounds to 1
      [100, 'Downloading… 34%'],
      [198, 'Downloading… 100%'],
    ]
    shell.emit('updater:download', { event: 'Started', contentLength: 300 })
    for (const [chunk, shown] of cases) {
      shell.emit('updater:download', { event: 'Progress', chunkLength: chunk })
      await flushPromises()
      expect(text('[data-test=update-subtitle]')).toBe(shown)
    }
  })

  it('after a failed install offers only Download, which opens the Linux package', async () => {
    const shell = installFakeShell({
      commands: {
        'plugin:updater|check': () => OFFER,
        'plugin:updater|download_and_install': () => {
          throw new Error("the update's signature is not valid")
        },
        'plugin:opener|open_url': () => null,
      },
    })
    mountIt(UpdateBanner)
    await vi.advanceTimersByTimeAsync(5000)
    click('[data-test=update-now]')
    await flushPromises()
    expect(text('[data-test=update-subtitle]')).toBe(
      'The automatic update could not be applied. Download the latest version instead.',
    )
    expect(document.querySelector('[data-test=update-now]')).toBeNull()
    expect(document.querySelector('[data-test=update-rail]')).toBeNull()
    click('[data-test=update-download]')
    await flushPromises()
    expect(shell.callsOf('plugin:opener|open_url')).toEqual([
      { url: 'https://downloads.kalvetra.io/apps/downloads/brovika/Kalvetra.deb' },
    ])
    expect(console.error).toHaveBeenCalledWith('[updater] install failed', expect.anything())
  })

  it('gates the manual check and shows its status card', async () => {
    let answer: () => unknown = () => null
    let release: () => void = () => {}
    const shell = installFakeShell({
      commands: {
        'plugin:updater|check': () =>
          new Promise((resolve, reject) => {
            release = () => {
              try {
                resolve(answer())
              } catch (e) {
                reject(e instanceof Error ? e : new Error(String(e)))
              }
            }
          }),
        'plugin:app|version': () => '1.1.40',
      },
    })
    mountIt(UpdateBanner)
    await flushPromises()
    shell.emit('menu:check-updates', '')
    shell.emit('menu:check-updates', '')
    await flushPromises()
    expect(text('[data-test=update-status]')).toContain('Checking for updates…')
    expect(document.querySelector('[data-test=update-status-close]')).toBeNull()
    expect(shell.callsOf('plugin:updater|check')).toHaveLength(1)
    release()
    await flushPromises()
    expect(text('[data-test=update-status]')).toContain('Brovika is up to date')
    expect(text('[data-test=update-status]')).toContain('You have the latest version, 1.1.40.')
    await vi.advanceTimersByTimeAsync(5000)
    expect(document.querySelector('[data-test=update-status]')).toBeNull()

    answer = () => {
      throw new Error('offline')
    }
    shell.emit('menu:check-updates', '')
    await flushPromises()
    release()
    await flushPromises()
    expect(text('[data-test=update-status]')).toContain('Could not check for updates')
    expect(text('[data-test=update-status]')).toContain(
      'Check your connection, or download the latest version.',
    )
    expect(document.querySelector('[data-test=update-download]')).not.toBeNull()

    // A finding shows the offer again after it was closed.
    answer = () => OFFER
    shell.emit('menu:check-updates', '')
    await flushPromises()
    release()
    await flushPromises()
    click('[data-test=update-close]')
    await flushPromises()
    expect(document.querySelector('[data-test=update-card]')).toBeNull()
    shell.emit('menu:check-updates', '')
    await flushPromises()
    release()
    await flushPromises()
    expect(document.querySelector('[data-test=update-card]')).not.toBeNull()
    expect(document.querySelector('[data-test=update-status]')).toBeNull()
  })

  it('names the installer by the user agent', () => {
    expect(installerUrl('Mozilla/5.0 (WINDOWS NT 10.0)')).toMatch(/\/Kalvetra-setup\.exe$/)
    expect(installerUrl('Mozilla/5.0 (X11; Linux x86_64)')).toMatch(/\/Kalvetra\.deb$/)
  })
})

describe('BetaDisclaimerDialog', () => {
  it.each([
    ['missing', undefined, true],
    ['empty', '', true],
    ['confirmed', '1', false],
  ])('opens when the setting is %s', async (_name, stored, opens) => {
    localStorage.clear()
    if (stored !== undefined) localStorage.setItem('brovika.beta.disclaimer_acknowledged', stored)
    // The settings store reads the mirror once per page: a fresh page per case.
    const shell = installFakeShell()
    resetStores()
    mountIt(BetaDisclaimerDialog)
    await flushPromises()
    expect(document.querySelector('[data-test=beta-dialog]') !== null).toBe(opens)
    if (!opens) return
    expect(text('[data-test=beta-dialog]')).toContain('Kalvetra Brovika is in beta')
    // the page is held still under it, and scrolls again once it is confirmed
    const heldStill = () => document.documentElement.classList.contains('beta-notice-open')
    expect(heldStill()).toBe(true)
    click('[data-test=beta-cta]')
    await flushPromises()
    expect(shell.settings.get('beta.disclaimer_acknowledged')).toBe('1')
    expect(heldStill()).toBe(false)
  })
})
