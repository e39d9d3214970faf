// A filter's names, each once, in the order of the language the screen is shown in: every list
// screen sorts its choices by this one rule.
const collators = new Map<string, Intl.Collator>()

export function inLanguageOrder(names: Iterable<string>, lang: string): string[] {
  let collator = collators.get(lang)
  if (!collator) collators.set(lang, (collator = new Intl.Collator(lang)))
  return [...new Set(names)].sort(collator.compare)
}
