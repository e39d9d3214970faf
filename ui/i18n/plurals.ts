// Plural forms per language. A counted text lists its forms separated by "|", in the order of the
// language's categories below; English has two, Japanese one, Slovenian four. The category of a
// count comes from the platform's plural rules; one this table does not list (a fractional
// "many", say) takes the last form, which is always "other".
import type { LocaleCode } from './locales'

type Category = 'zero' | 'one' | 'two' | 'few' | 'many' | 'other'

const ONE_OTHER: readonly Category[] = ['one', 'other']

export const PLURAL_FORMS: Readonly<Record<LocaleCode, readonly Category[]>> = {
  'en-GB': ONE_OTHER,
  'en-US': ONE_OTHER,
  'de-DE': ONE_OTHER,
  'it-IT': ONE_OTHER,
  'fr-FR': ONE_OTHER,
  'es-ES': ONE_OTHER,
  'es-419': ONE_OTHER,
  'pt-BR': ONE_OTHER,
  'pt-PT': ONE_OTHER,
  'ja-JP': ['other'],
  'nl-NL': ONE_OTHER,
  'el-GR': ONE_OTHER,
  'fi-FI': ONE_OTHER,
  'et-EE': ONE_OTHER,
  'lv-LV': ['zero', 'one', 'other'],
  'lt-LT': ['one', 'few', 'other'],
  'sk-SK': ['one', 'few', 'other'],
  'sl-SI': ['one', 'two', 'few', 'other'],
}

/** The index of the form a count takes in a text of `length` forms of the locale. */
export function pluralIndex(code: LocaleCode, count: number, length: number): number {
  const forms = PLURAL_FORMS[code]
  // A text with fewer forms than the language has (one shared by every count) takes its last.
  if (length !== forms.length) return Math.max(0, length - 1)
  const at = forms.indexOf(new Intl.PluralRules(code).select(Math.abs(count)))
  return at >= 0 ? at : forms.length - 1
}

/** vue-i18n's rule per locale. */
export const pluralRules = Object.fromEntries(
  Object.keys(PLURAL_FORMS).map((code) => [
    code,
    (count: number, length: number) => pluralIndex(code as LocaleCode, count, length),
  ]),
)
