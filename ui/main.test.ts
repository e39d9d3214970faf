import { afterEach, describe, expect, it, vi } from 'vitest'
import type { App } from 'vue'
// The page's modules load with the test file, outside the test's time limit; the entry module
// itself runs inside the test.
import 'vuetify/components'
import './app/App.vue'
import { resetStores } from './testing/storeResets'

afterEach(() => {
  // The page's app ends with its test: a screen's part still loading would mount once the test
  // environment is gone.
  document.querySelector<Element & { __vue_app__?: App }>('#app')?.__vue_app__?.unmount()
  delete window.__BROVIKA__
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
  document.body.innerHTML = ''
})

describe('boot', () => {
  it('mounts on the local mirror without waiting for the database settings', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    vi.stubGlobal(
      'fetch',
      vi.fn(() => Promise.reject(new Error('offline'))),
    )
    localStorage.clear()
    // Confirmed earlier: the beta notice (an overlay that would outlive this test) stays shut.
    localStorage.setItem('brovika.beta.disclaimer_acknowledged', '1')
    localStorage.setItem('brovika.connection.mode', 'offline')
    localStorage.setItem('brovika.nav.destination', 'inventory')
    const calls: string[] = []
    window.__BROVIKA__ = {
      invoke: (cmd: string) => {
        calls.push(cmd)
        // the database never answers
        if (cmd === 'settings_all') return new Promise(() => undefined)
        return Promise.reject(new Error(`Command ${cmd} not found`))
      },
      listen: () => () => undefined,
    }
    document.body.innerHTML = '<div id="app"></div>'
    resetStores()
    await import('./main')
    await vi.waitFor(
      () => {
        expect(document.querySelector('[data-test=page-title]')?.textContent.trim()).toBe(
          'Inventory',
        )
      },
      { timeout: 10_000 },
    )
    expect(calls.filter((c) => c === 'settings_all')).toHaveLength(1)
  })

  it('renders the first frame in the stored theme: the page never switches theme on mount', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    vi.stubGlobal(
      'fetch',
      vi.fn(() => Promise.reject(new Error('offline'))),
    )
    // the platform prefers dark; the stored choice is light
    vi.stubGlobal(
      'matchMedia',
      vi.fn(() => ({ matches: true, addEventListener: () => undefined })),
    )
    localStorage.clear()
    localStorage.setItem('brovika.beta.disclaimer_acknowledged', '1')
    localStorage.setItem('brovika.theme.mode', 'light')
    window.__BROVIKA__ = {
      invoke: () => new Promise(() => undefined),
      listen: () => () => undefined,
    }
    document.body.innerHTML = '<div id="app"></div>'
    // Every theme the page's root has shown: the ones it left and the one it shows.
    const themes = new Set<string>()
    const themeOf = (classes: string | null) =>
      (classes ?? '').split(' ').filter((c) => c.startsWith('v-theme--'))
    const observer = new MutationObserver((records) => {
      for (const record of records) {
        if (!(record.target instanceof Element)) continue
        if (record.target.classList.contains('v-application'))
          for (const theme of themeOf(record.oldValue)) themes.add(theme)
        for (const node of record.addedNodes)
          if (node instanceof Element)
            for (const root of [node, ...node.querySelectorAll('.v-application')])
              if (root.classList.contains('v-application'))
                for (const theme of themeOf(root.getAttribute('class'))) themes.add(theme)
      }
    })
    observer.observe(document.body, {
      subtree: true,
      childList: true,
      attributes: true,
      attributeFilter: ['class'],
      attributeOldValue: true,
    })
    vi.resetModules()
    await import('./main')
    await vi.waitFor(
      () => {
        expect(document.querySelector('[data-test=sign-in]')).not.toBeNull()
      },
      { timeout: 10_000 },
    )
    await new Promise((settled) => setTimeout(settled, 50))
    observer.disconnect()

    expect(document.querySelector('.v-application')?.classList).toContain('v-theme--kalvetraLight')
    expect([...themes]).toEqual(['v-theme--kalvetraLight'])
  })
})
