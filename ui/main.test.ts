import { afterEach, describe, expect, it, vi } from 'vitest'
// Transformed once here rather than inside the test's time limit.
import 'vuetify/components'

afterEach(() => {
  delete window.__BROVIKA__
  vi.restoreAllMocks()
  vi.unstubAllGlobals()
  document.body.innerHTML = ''
})

describe('boot', () => {
  // A busy machine takes a while to evaluate the whole page once.
  it('mounts on the local mirror without waiting for the database settings', { timeout: 20_000 }, async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    vi.stubGlobal('fetch', vi.fn(() => Promise.reject(new Error('offline'))))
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
    await import('./main')
    await vi.waitFor(
      () => {
        expect(document.querySelector('[data-test=page-title]')?.textContent.trim()).toBe('Inventory')
      },
      { timeout: 10_000 },
    )
    expect(calls.filter((c) => c === 'settings_all')).toHaveLength(1)
  })
})
