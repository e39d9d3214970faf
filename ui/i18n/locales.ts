// The locales the interface speaks and the rules that map a browser language or a country to one.
// Kept free of vue-i18n so that the rules test without a page.

export const SUPPORTED_LOCALES = [
  { code: 'en-GB', nativeName: 'English (UK)', englishName: 'English (UK)', flag: '🇬🇧' },
  { code: 'en-US', nativeName: 'English (US)', englishName: 'English (US)', flag: '🇺🇸' },
  { code: 'de-DE', nativeName: 'Deutsch', englishName: 'German', flag: '🇩🇪' },
  { code: 'it-IT', nativeName: 'Italiano', englishName: 'Italian', flag: '🇮🇹' },
  { code: 'fr-FR', nativeName: 'Français', englishName: 'French', flag: '🇫🇷' },
  {
    code: 'es-ES',
    nativeName: 'Español (España)',
    englishName: 'Spanish (Spain)',
    flag: '🇪🇸',
  },
  {
    code: 'es-419',
    nativeName: 'Español (Latinoamérica)',
    englishName: 'Spanish (Latin America)',
    flag: '🌎',
  },
  {
    code: 'pt-BR',
    nativeName: 'Português (Brasil)',
    englishName: 'Portuguese (Brazil)',
    flag: '🇧🇷',
  },
  { code: 'ja-JP', nativeName: '日本語', englishName: 'Japanese', flag: '🇯🇵' },
  { code: 'nl-NL', nativeName: 'Nederlands', englishName: 'Dutch', flag: '🇳🇱' },
  { code: 'el-GR', nativeName: 'Ελληνικά', englishName: 'Greek', flag: '🇬🇷' },
  { code: 'fi-FI', nativeName: 'Suomi', englishName: 'Finnish', flag: '🇫🇮' },
  { code: 'et-EE', nativeName: 'Eesti', englishName: 'Estonian', flag: '🇪🇪' },
  { code: 'lv-LV', nativeName: 'Latviešu', englishName: 'Latvian', flag: '🇱🇻' },
  { code: 'lt-LT', nativeName: 'Lietuvių', englishName: 'Lithuanian', flag: '🇱🇹' },
  { code: 'sk-SK', nativeName: 'Slovenčina', englishName: 'Slovak', flag: '🇸🇰' },
  { code: 'sl-SI', nativeName: 'Slovenščina', englishName: 'Slovenian', flag: '🇸🇮' },
  {
    code: 'pt-PT',
    nativeName: 'Português (Portugal)',
    englishName: 'Portuguese (Portugal)',
    flag: '🇵🇹',
  },
] as const

export type LocaleCode = (typeof SUPPORTED_LOCALES)[number]['code']

export type LocaleInfo = (typeof SUPPORTED_LOCALES)[number]

export const FALLBACK_LOCALE: LocaleCode = 'en-GB'

/** The mirror entry of the setting "locale"; read directly because it decides before any load. */
export const LOCALE_STORAGE_KEY = 'brovika.locale'

const SUPPORTED_CODES: ReadonlySet<string> = new Set(SUPPORTED_LOCALES.map((l) => l.code))

const BASE_LANGUAGES: Readonly<Record<string, LocaleCode>> = {
  en: 'en-GB',
  de: 'de-DE',
  it: 'it-IT',
  fr: 'fr-FR',
  es: 'es-419',
  pt: 'pt-BR',
  ja: 'ja-JP',
  nl: 'nl-NL',
  el: 'el-GR',
  fi: 'fi-FI',
  et: 'et-EE',
  lv: 'lv-LV',
  lt: 'lt-LT',
  sk: 'sk-SK',
  sl: 'sl-SI',
}

const COUNTRIES_BY_LOCALE: Readonly<Record<LocaleCode, readonly string[]>> = {
  'en-GB': [
    'GB',
    'IE',
    'AU',
    'NZ',
    'ZA',
    'IN',
    'SG',
    'HK',
    'MY',
    'NG',
    'KE',
    'GH',
    'PK',
    'AE',
    'MT',
  ],
  'en-US': ['PH', 'US', 'CA', 'PR'],
  'de-DE': ['DE', 'AT', 'CH', 'LI'],
  'fr-FR': ['FR', 'BE', 'LU', 'MC'],
  'it-IT': ['IT', 'SM'],
  'es-ES': ['ES'],
  'es-419': [
    'MX',
    'AR',
    'CL',
    'CO',
    'PE',
    'VE',
    'UY',
    'PY',
    'BO',
    'EC',
    'CR',
    'PA',
    'GT',
    'HN',
    'SV',
    'NI',
    'DO',
    'CU',
  ],
  'pt-PT': ['PT', 'AO', 'MZ'],
  'pt-BR': ['BR'],
  'ja-JP': ['JP'],
  'nl-NL': ['NL'],
  'el-GR': ['GR', 'CY'],
  'fi-FI': ['FI'],
  'et-EE': ['EE'],
  'lv-LV': ['LV'],
  'lt-LT': ['LT'],
  'sk-SK': ['SK'],
  'sl-SI': ['SI'],
}

/** ISO 3166 two-letter country code to locale. */
export const COUNTRY_LOCALES: ReadonlyMap<string, LocaleCode> = new Map(
  Object.entries(COUNTRIES_BY_LOCALE).flatMap(([locale, countries]) =>
    countries.map((country) => [country, locale as LocaleCode] as const),
  ),
)

/** Exact match only: "fr" or "en-gb" are not supported codes. */
export function isSupportedLocale(code: unknown): code is LocaleCode {
  return typeof code === 'string' && SUPPORTED_CODES.has(code)
}

/** The locale of a language subtag ("de" gives de-DE), or null. */
export function localeForLanguage(subtag: string): LocaleCode | null {
  return Object.hasOwn(BASE_LANGUAGES, subtag) ? BASE_LANGUAGES[subtag] : null
}

/** The locale of a two-letter country code in either case, or null. */
export function localeForCountry(code: string): LocaleCode | null {
  return COUNTRY_LOCALES.get(code.toUpperCase()) ?? null
}

function readStoredLocale(): string | null {
  try {
    return window.localStorage.getItem(LOCALE_STORAGE_KEY)
  } catch {
    return null
  }
}

/** True once the user has chosen a locale: the mirror holds a supported code. */
export function hasExplicitLocale(): boolean {
  return isSupportedLocale(readStoredLocale())
}

function baseLanguage(language: string): string {
  const dash = language.indexOf('-')
  return dash < 0 ? language : language.slice(0, dash)
}

/**
 * The locale the page starts in: the stored choice, else the browser's language itself or its
 * base language, else the first preferred language that gives one, else en-GB.
 */
export function startupLocale(
  stored: string | null | undefined,
  language: string | null | undefined,
  languages: readonly string[] | null | undefined,
): LocaleCode {
  if (isSupportedLocale(stored)) return stored
  if (language) {
    if (isSupportedLocale(language)) return language
    const base = localeForLanguage(baseLanguage(language))
    if (base) return base
  }
  for (const preferred of languages ?? []) {
    if (isSupportedLocale(preferred)) return preferred
    const base = localeForLanguage(baseLanguage(preferred))
    if (base) return base
  }
  return FALLBACK_LOCALE
}

/** The start-up locale of this page, from the mirror and the browser. */
export function browserStartupLocale(): LocaleCode {
  const nav = typeof navigator === 'undefined' ? undefined : navigator
  return startupLocale(readStoredLocale(), nav?.language, nav?.languages)
}
