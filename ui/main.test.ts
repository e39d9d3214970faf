import { afterEach, describe, expect, it, vi } from 'vitest'
// The page's modules load with the test file, outside the test's time limit; the entry module
// itself runs inside the test.
import 'vuetify/components'
import './app/App.vue'
import { resetStores } from './testing/storeResets'

afterEach(() => {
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
})
