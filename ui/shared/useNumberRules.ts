// The number rules in the page's language: how a field's text reads and what its refusal says.
import { computed } from 'vue'
import { useI18n } from 'vue-i18n'
import { readNumber, usesDecimalComma } from './numberRules'
import type { Reading, Refusal } from './numberRules'

export function useNumberRules() {
  const { t, locale } = useI18n()
  const decimalComma = computed(() => usesDecimalComma(locale.value))
  const numbers = computed(
    () => new Intl.NumberFormat(locale.value, { maximumFractionDigits: 3, useGrouping: false }),
  )

  /** A number as the page writes it: "12,5" in German, "12.5" in English. */
  function shown(value: number): string {
    return numbers.value.format(value)
  }

  function read(text: string | number | null | undefined): Reading {
    return readNumber(text, decimalComma.value)
  }

  /** The text of a refusal, as a field's error messages; none for null. */
  function say(refusal: Refusal | null): string[] {
    if (refusal === null) return []
    const params: Record<string, string> = { example: shown(12.5) }
    for (const [name, value] of Object.entries(refusal.params ?? {})) params[name] = shown(value)
    return [t(`numberCheck.${refusal.key}`, params)]
  }

  return { read, say, shown, decimalComma }
}
