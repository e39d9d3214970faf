import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import * as module from './i18n'

// Catalogues stand in for the real files: each names its locale in app.version.
const catalogues = vi.hoisted((): Record<string, (() => Promise<unknown>) | undefined> => ({}))
vi.mock('./catalogueLoaders', () => ({ catalogueLoaders: catalogues }))

function fakeCatalogue(code: string) {
  return { app: { version: `version in ${code}` } }
}

function offerEveryCatalogue(): void {
  for (const code of ['en-US', 'de-DE', 'fr-FR', 'es-419', 'pt-BR', 'pt-PT', 'nl-NL', 'ja-JP']) {
    catalogues[code] = () => Promise.resolve(fakeCatalogue(code))
  }
}

function deferred<T>() {
  let resolve: (value: T) => void = () => {}
  const promise = new Promise<T>((r) => {
    resolve = r
  })
  return { promise, resolve }
}

function geoAnswer(body: unknown, status = 200) {
  return vi.fn<typeof fetch>(() =>
    Promise.resolve(
      new Response(typeof body === 'string' ? body : JSON.stringify(body), { status }),
    ),
  )
}

// The instance reads the browser and the mirror as a page starts: a fresh start per case.
async function start(browser: { language?: string; languages?: string[] } = {}) {
  vi.stubGlobal('navigator', {
    language: browser.language ?? 'en-GB',
    languages: browser.languages ?? [browser.language ?? 'en-GB'],
  })
  resetStores()
  await module.prepareI18n()
  return { ...module, settings: useSettings(), locale: () => module.i18n.global.locale.value }
}

beforeEach(() => {
  localStorage.clear()
  document.documentElement.lang = 'en'
  for (const code of Object.keys(catalogues)) catalogues[code] = undefined
  offerEveryCatalogue()
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
  vi.useRealTimers()
})

describe('start-up', () => {
  it.each([
    ['the browser language through its base language', null, 'de-AT', 'de-DE'],
    ['es-MX as Latin-American Spanish', null, 'es-MX', 'es-419'],
    ['a stored choice over the browser', 'fr-FR', 'de-AT', 'fr-FR'],
    ['the browser when the stored text is no code', 'fr', 'es-MX', 'es-419'],
    ['en-GB for an unsupported language', null, 'zh-CN', 'en-GB'],
  ])('takes %s', async (_, stored, language, expected) => {
    if (stored) localStorage.setItem('brovika.locale', stored)
    const i18n = await start({ language })
    expect(i18n.locale()).toBe(expected)
    expect(i18n.i18n.global.t('app.version')).toBe(
      expected === 'en-GB' ? 'Version' : `version in ${expected}`,
    )
    // The page keeps its own language until a locale is applied.
    expect(document.documentElement.lang).toBe('en')
  })

  it('shows the en-GB texts when the start-up catalogue cannot be loaded', async () => {
    catalogues['de-DE'] = () => Promise.reject(new Error('chunk missing'))
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    vi.spyOn(console, 'warn').mockImplementation(() => {})
    const i18n = await start({ language: 'de-DE' })
    expect(i18n.locale()).toBe('de-DE')
    expect(i18n.i18n.global.t('app.version')).toBe('Version')
    expect(i18n.i18n.global.t('nav.roasts')).toBe('Roasts')
    expect(error).toHaveBeenCalledOnce()
  })

  it('falls back key by key to en-GB, and shows the key that neither has', async () => {
    const i18n = await start({ language: 'ja-JP' })
    vi.spyOn(console, 'warn').mockImplementation(() => {})
    expect(i18n.i18n.global.t('app.version')).toBe('version in ja-JP')
    expect(i18n.i18n.global.t('app.name')).toBe('Kalvetra Brovika')
    expect(i18n.i18n.global.t('common.pagination.range', { from: 1, to: 20, total: 57 })).toBe(
      '1–20 of 57',
    )
    expect(i18n.i18n.global.t('nowhere.key')).toBe('nowhere.key')
  })
})

describe('setLocale', () => {
  it('shows the locale, sets the page language and stores the choice', async () => {
    const shell = installFakeShell()
    const i18n = await start()
    await i18n.setLocale('pt-BR')
    expect(i18n.locale()).toBe('pt-BR')
    expect(i18n.i18n.global.t('app.version')).toBe('version in pt-BR')
    expect(document.documentElement.lang).toBe('pt-BR')
    expect(localStorage.getItem('brovika.locale')).toBe('pt-BR')
    expect(shell.callsOf('settings_set')).toEqual([{ key: 'locale', value: 'pt-BR' }])
  })

  it('keeps the later of two choices when the earlier catalogue arrives last', async () => {
    const slow = deferred<unknown>()
    catalogues['de-DE'] = () => slow.promise
    const i18n = await start()
    const first = i18n.setLocale('de-DE')
    await i18n.setLocale('fr-FR')
    slow.resolve(fakeCatalogue('de-DE'))
    await first
    expect(i18n.locale()).toBe('fr-FR')
    expect(i18n.settings.get('locale')).toBe('fr-FR')
  })

  it('ignores a text that is not a supported code', async () => {
    const i18n = await start()
    await i18n.setLocale('fr' as never)
    expect(i18n.locale()).toBe('en-GB')
    expect(i18n.settings.get('locale')).toBeNull()
  })
})

describe('autoDetectLocale', () => {
  const geoUrl = new URL('/geo', __BROVIKA_WEBSITE__).href

  it.each([
    ['a supported tenant language, without the geo lookup', 'nl-NL', null, 'nl-NL'],
    ['the geo country when the tenant language is a bare subtag', 'nl', { country: 'NL' }, 'nl-NL'],
    ['a lower-case country', null, { country: 'br' }, 'pt-BR'],
    ['a country of another continent', null, { country: 'AO' }, 'pt-PT'],
    ['nothing for a country outside the table', null, { country: 'CN' }, 'en-GB'],
    ['nothing for an answer without a country', null, { city: 'Oslo' }, 'en-GB'],
    ['nothing for a country that is no text', null, { country: 76 }, 'en-GB'],
    ['nothing for an answer that is no JSON', null, '<html>', 'en-GB'],
    ['nothing for a JSON null', null, 'null', 'en-GB'],
  ])('applies %s', async (_, tenant, geo, expected) => {
    const provider = vi.fn(() => Promise.resolve(tenant))
    const fetch = geoAnswer(geo)
    vi.stubGlobal('fetch', fetch)
    const i18n = await start()

    await i18n.autoDetectLocale(provider)

    expect(provider).toHaveBeenCalledOnce()
    expect(fetch.mock.calls.map(([url]) => url)).toEqual(geo === null ? [] : [geoUrl])
    expect(i18n.locale()).toBe(expected)
    expect(document.documentElement.lang).toBe(expected === 'en-GB' ? 'en' : expected)
  })

  const germany = () => geoAnswer({ country: 'DE' })
  const noTenant = () => Promise.resolve(null)
  const broken = () => {
    throw new Error('no connection')
  }
  const unreachable = () => vi.fn(() => Promise.reject(new TypeError('network')))

  it.each([
    ['the provider rejecting', () => Promise.reject(new Error('offline')), germany(), 'de-DE'],
    ['the provider throwing', broken, germany(), 'de-DE'],
    ['the lookup failing', noTenant, unreachable(), 'en-GB'],
    ['the website answering an error', noTenant, geoAnswer({ country: 'DE' }, 503), 'en-GB'],
  ])('ignores %s', async (_, provider, fetch, expected) => {
    vi.stubGlobal('fetch', fetch)
    const i18n = await start()
    await expect(i18n.autoDetectLocale(provider)).resolves.toBeUndefined()
    expect(i18n.locale()).toBe(expected)
  })

  it('gives up on a geo lookup that does not answer in time', async () => {
    vi.useFakeTimers()
    let signal: AbortSignal | undefined
    vi.stubGlobal(
      'fetch',
      vi.fn(
        (_url: unknown, init?: RequestInit) =>
          new Promise((_, reject) => {
            signal = init?.signal ?? undefined
            signal?.addEventListener('abort', () => {
              reject(new DOMException('aborted', 'AbortError'))
            })
          }),
      ),
    )
    const i18n = await start()
    const detecting = i18n.autoDetectLocale(() => Promise.resolve(null))
    await vi.advanceTimersByTimeAsync(i18n.GEO_TIMEOUT_MS)
    await detecting
    expect(signal?.aborted).toBe(true)
    expect(i18n.locale()).toBe('en-GB')
  })

  it('does nothing at all once the user has chosen a locale', async () => {
    localStorage.setItem('brovika.locale', 'fr-FR')
    const provider = vi.fn(() => Promise.resolve('nl-NL'))
    const fetch = geoAnswer({ country: 'NL' })
    vi.stubGlobal('fetch', fetch)
    const i18n = await start({ language: 'de-DE' })

    await i18n.autoDetectLocale(provider)

    expect(provider).not.toHaveBeenCalled()
    expect(fetch).not.toHaveBeenCalled()
    expect(i18n.locale()).toBe('fr-FR')
  })

  it('leaves a choice made while the detected catalogue loads in place', async () => {
    const slow = deferred<unknown>()
    catalogues['nl-NL'] = () => slow.promise
    const i18n = await start()
    const detecting = i18n.autoDetectLocale(() => Promise.resolve('nl-NL'))
    await i18n.setLocale('de-DE')
    slow.resolve(fakeCatalogue('nl-NL'))
    await detecting
    expect(i18n.locale()).toBe('de-DE')
    expect(document.documentElement.lang).toBe('de-DE')
  })

  it('keeps the locale when the detected catalogue cannot be loaded', async () => {
    catalogues['nl-NL'] = () => Promise.reject(new Error('chunk missing'))
    vi.spyOn(console, 'error').mockImplementation(() => {})
    const i18n = await start()
    await i18n.autoDetectLocale(() => Promise.resolve('nl-NL'))
    expect(i18n.locale()).toBe('en-GB')
  })

  it('stores nothing, so the next start without network detects nothing', async () => {
    const shell = installFakeShell()
    vi.stubGlobal('fetch', geoAnswer({ country: 'JP' }))
    const first = await start()
    await first.autoDetectLocale(() => Promise.resolve(null))
    expect(first.locale()).toBe('ja-JP')
    expect(first.settings.get('locale')).toBeNull()
    expect(shell.callsOf('settings_set')).toEqual([])

    vi.stubGlobal(
      'fetch',
      vi.fn(() => Promise.reject(new TypeError('offline'))),
    )
    const second = await start()
    await second.autoDetectLocale(() => Promise.resolve(null))
    expect(second.locale()).toBe('en-GB')
  })
})
