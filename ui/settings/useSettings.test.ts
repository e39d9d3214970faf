import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { useSettings } from './useSettings'

// The store is a module singleton seeded at load: every case starts it afresh from the mirror.
function freshStore() {
  resetStores()
  return useSettings()
}

beforeEach(() => {
  localStorage.clear()
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('before the first load', () => {
  it('answers from the local-storage mirror and keeps callers of whenReady waiting', () => {
    localStorage.setItem('brovika.theme.mode', 'dark')
    localStorage.setItem('brovika.batch.prefix', '')
    localStorage.setItem('other.key', 'not ours')
    const settings = freshStore()
    const woken = vi.fn()

    settings.whenReady(woken)

    expect(settings.cache.value).toEqual({ 'theme.mode': 'dark', 'batch.prefix': '' })
    expect(settings.get('theme.mode')).toBe('dark')
    expect(settings.get('batch.prefix')).toBe('')
    expect(settings.get('key')).toBeNull()
    expect(settings.get('other.key')).toBeNull()
    expect(settings.isReady.value).toBe(false)
    expect(woken).not.toHaveBeenCalled()
  })
})

describe('loadAll', () => {
  it('takes the database over the mirror, keeps mirror-only keys readable and wakes waiters once', async () => {
    localStorage.setItem('brovika.theme.mode', 'light')
    localStorage.setItem('brovika.devToolbar', '1')
    installFakeShell({ settings: { 'theme.mode': 'dark', 'units.weight': 'metric' } })
    const settings = freshStore()
    const woken = vi.fn()
    settings.whenReady(woken)

    await settings.loadAll()
    await settings.loadAll()

    expect(settings.cache.value).toEqual({ 'theme.mode': 'dark', 'units.weight': 'metric' })
    expect(settings.get('theme.mode')).toBe('dark')
    expect(settings.get('devToolbar')).toBe('1')
    expect(localStorage.getItem('brovika.units.weight')).toBe('metric')
    expect(settings.isReady.value).toBe(true)
    expect(woken).toHaveBeenCalledOnce()
    const late = vi.fn()
    settings.whenReady(late)
    expect(late).toHaveBeenCalledOnce()
  })

  it('falls back to the mirror with a warning when the database cannot be read, and still becomes ready', async () => {
    localStorage.setItem('brovika.theme.mode', 'light')
    const shell = installFakeShell({ settings: { 'theme.mode': 'dark' } })
    shell.fail.settingsAll = true
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {})
    const settings = freshStore()

    await settings.loadAll()

    expect(warn).toHaveBeenCalledWith(
      '[useSettings] settings_all failed, falling back to localStorage',
      expect.anything(),
    )
    expect(settings.get('theme.mode')).toBe('light')
    expect(settings.isReady.value).toBe(true)
  })

  it('outside the shell only reads the mirror again', async () => {
    const settings = freshStore()
    localStorage.setItem('brovika.theme.mode', 'dark')

    await settings.loadAll()

    expect(settings.cache.value).toEqual({ 'theme.mode': 'dark' })
    expect(settings.isReady.value).toBe(true)
  })
})

describe('set', () => {
  it('stores through the command and in the mirror at once', async () => {
    const shell = installFakeShell()
    const settings = freshStore()
    const before = settings.cache.value

    const pending = settings.set('units.weight', 'imperial')
    expect(settings.get('units.weight')).toBe('imperial')
    expect(localStorage.getItem('brovika.units.weight')).toBe('imperial')
    expect(settings.cache.value).not.toBe(before)

    await expect(pending).resolves.toBe(true)
    expect(shell.settings.get('units.weight')).toBe('imperial')
  })

  it('logs a refused write, keeps the value and does not throw', async () => {
    const shell = installFakeShell()
    shell.fail.settingsSet = true
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const settings = freshStore()

    await expect(settings.set('units.weight', 'imperial')).resolves.toBe(false)

    expect(error).toHaveBeenCalledWith('[useSettings] settings_set failed:', 'writing setting')
    expect(settings.get('units.weight')).toBe('imperial')
    expect(localStorage.getItem('brovika.units.weight')).toBe('imperial')
    expect(shell.settings.has('units.weight')).toBe(false)
  })

  it('outside the shell keeps the value in the cache and the mirror without an error', async () => {
    const error = vi.spyOn(console, 'error')
    const settings = freshStore()

    await expect(settings.set('theme.mode', '')).resolves.toBe(true)

    expect(settings.get('theme.mode')).toBe('')
    expect(localStorage.getItem('brovika.theme.mode')).toBe('')
    expect(error).not.toHaveBeenCalled()
  })
})
