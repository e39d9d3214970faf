// The one vue-i18n instance of the page. en-GB is bundled because every other locale falls back
// to it; the other catalogues are loaded when their locale is first used.
import { createI18n } from 'vue-i18n'
import { catalogueLoaders } from './catalogueLoaders'
import enGB from './catalogues/en-GB'
import {
  FALLBACK_LOCALE,
  browserStartupLocale,
  hasExplicitLocale,
  isSupportedLocale,
  localeForCountry,
} from './locales'
import type { LocaleCode } from './locales'
import { pluralRules } from './plurals'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export const i18n = createI18n({
  legacy: false,
  globalInjection: true,
  locale: browserStartupLocale(),
  fallbackLocale: FALLBACK_LOCALE,
  messages: { [FALLBACK_LOCALE]: enGB },
  pluralRules,
})

const loaded = new Set<string>([FALLBACK_LOCALE])

/** Loads a locale's catalogue once; false (logged) when it cannot be loaded. */
async function loadCatalogue(code: LocaleCode): Promise<boolean> {
  if (loaded.has(code)) return true
  const load = catalogueLoaders[code]
  try {
    if (!load) throw new Error('no catalogue')
    i18n.global.setLocaleMessage(code, await load())
    loaded.add(code)
    return true
  } catch (error) {
    console.error(`[i18n] catalogue ${code} failed to load, showing en-GB texts:`, error)
    return false
  }
}

/** The locale the texts are shown in now. */
export function currentLocale(): string {
  return i18n.global.locale.value
}

function apply(code: LocaleCode): void {
  i18n.global.locale.value = code
  document.documentElement.lang = code
}

/** Loads the start-up locale's catalogue; the entry module awaits it before mounting. */
export async function prepareI18n(): Promise<void> {
  const code = currentLocale()
  if (isSupportedLocale(code)) await loadCatalogue(code)
}

let choices = 0

registerStoreReset(() => {
  for (const code of loaded) if (code !== FALLBACK_LOCALE) i18n.global.setLocaleMessage(code, {})
  loaded.clear()
  loaded.add(FALLBACK_LOCALE)
  // a choice still loading its catalogue is dropped
  choices++
  i18n.global.locale.value = browserStartupLocale()
})

/** The user's choice: shown at once and stored, which makes it explicit from then on. */
export async function setLocale(code: LocaleCode): Promise<void> {
  if (!isSupportedLocale(code)) return
  const choice = ++choices
  await loadCatalogue(code)
  // A later choice made while this catalogue loaded wins.
  if (choice !== choices) return
  apply(code)
  await useSettings().set('locale', code)
}

/** Answers the cloud tenant's language code, or null. */
export type TenantLanguageProvider = () => Promise<string | null | undefined>

export const GEO_TIMEOUT_MS = 5000

async function countryFromGeo(): Promise<string | null> {
  const abort = new AbortController()
  const timer = setTimeout(() => {
    abort.abort()
  }, GEO_TIMEOUT_MS)
  try {
    const url = new URL('/geo', __BROVIKA_WEBSITE__).href
    const response = await fetch(url, { signal: abort.signal })
    if (!response.ok) return null
    const body: unknown = await response.json()
    if (typeof body !== 'object' || body === null) return null
    const country = (body as { country?: unknown }).country
    return typeof country === 'string' ? country : null
  } catch {
    return null
  } finally {
    clearTimeout(timer)
  }
}

async function tenantLocale(provider: TenantLanguageProvider): Promise<LocaleCode | null> {
  try {
    const language = await provider()
    return isSupportedLocale(language) ? language : null
  } catch {
    return null
  }
}

/**
 * Detects a locale while the user has chosen none: the tenant's language when it is a supported
 * code, else the country the website sees. Never stored, so it is detected again at each start;
 * every failure leaves the locale as it is.
 */
export async function autoDetectLocale(provider: TenantLanguageProvider): Promise<void> {
  if (hasExplicitLocale()) return
  let code = await tenantLocale(provider)
  if (!code) {
    const country = await countryFromGeo()
    code = country ? localeForCountry(country) : null
  }
  if (!code || hasExplicitLocale()) return
  if (!(await loadCatalogue(code))) return
  // The user may have chosen while the catalogue loaded.
  if (!hasExplicitLocale()) apply(code)
}
