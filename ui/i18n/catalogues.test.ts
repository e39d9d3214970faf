import { baseCompile, createParser } from '@intlify/message-compiler'
import { describe, expect, it } from 'vitest'
import { SUPPORTED_LOCALES } from './locales'
import type { LocaleCode } from './locales'
import { PLURAL_FORMS } from './plurals'

// The locales whose sign-in screen shows the English feature list.
const WITHOUT_FEATURES = new Set(['de-DE', 'it-IT', 'fr-FR', 'es-ES', 'es-419', 'pt-BR', 'ja-JP'])
const FEATURES = 'authMarketing.features'

const files = import.meta.glob<unknown>(
  ['./catalogues/*.ts', '!./catalogues/types.ts', '!./catalogues/*.test.ts'],
  { eager: true, import: 'default' },
)
const catalogues = new Map(
  Object.entries(files).map(([path, catalogue]) => [
    path.slice('./catalogues/'.length, -'.ts'.length),
    catalogue,
  ]),
)

/** Dotted path of every leaf to its value; list members are addressed by index. */
function leaves(node: unknown, path = '', into = new Map<string, unknown>()) {
  if (node !== null && typeof node === 'object') {
    for (const [key, child] of Object.entries(node)) {
      leaves(child, path ? `${path}.${key}` : key, into)
    }
  } else {
    into.set(path, node)
  }
  return into
}

// Node kinds of the message compiler's syntax tree.
const PLURAL = 1
const NAMED = 4
const LIST = 5
const LINKED = 6

interface SyntaxNode {
  type: number
  key?: unknown
  index?: number
  body?: SyntaxNode
  cases?: SyntaxNode[]
  items?: SyntaxNode[]
}

/** The compile errors vue-i18n would meet at run time. */
function compileErrors(message: string): string[] {
  const errors: string[] = []
  baseCompile(message, {
    jit: true,
    onError: (error) => {
      errors.push(error.message)
    },
  })
  return errors
}

/** What a message takes from its caller (placeholders, list items, links) and its plural forms. */
function signature(message: string) {
  const parameters = new Set<string>()
  const visit = (node: SyntaxNode) => {
    if (node.type === NAMED) parameters.add(String(node.key))
    else if (node.type === LIST) parameters.add(`#${String(node.index)}`)
    else if (node.type === LINKED) parameters.add('@')
    for (const child of [...(node.cases ?? []), ...(node.items ?? [])]) visit(child)
  }
  const body = (createParser({ onError: () => {} }).parse(message) as SyntaxNode).body
  if (body) visit(body)
  const forms = body?.type === PLURAL ? body.cases?.length : 1
  return { parameters: [...parameters].sort(), forms }
}

const reference = leaves(catalogues.get('en-GB'))
const messages = [...catalogues].flatMap(([code, catalogue]) =>
  [...leaves(catalogue)].map(([key, value]) => ({ code, key, value })),
)

describe('message checks', () => {
  it.each([
    ['an unescaped at sign', 'a @ b'],
    ['an e-mail address', 'write to help@kalvetra.com'],
    ['an unclosed brace', 'between {from and {to}'],
    ['a stray closing brace', 'a } b'],
    ['an empty placeholder', 'a {} b'],
  ])('reject %s', (_, message) => {
    expect(compileErrors(message)).not.toEqual([])
  })

  it.each([
    ['an escaped at sign', "you{'@'}roastery"],
    ['an escaped brace', "{'{'}count{'}'}"],
    ['named placeholders', '{from}–{to} of {total}'],
    ['an apostrophe', "Today's roasts"],
  ])('accept %s', (_, message) => {
    expect(compileErrors(message)).toEqual([])
  })

  it('see placeholders and plural forms', () => {
    expect(signature("{from}–{to} of {total}, {'@'}{0}")).toEqual({
      parameters: ['#0', 'from', 'to', 'total'],
      forms: 1,
    })
    expect(signature('no change | {count} changes')).toEqual({ parameters: ['count'], forms: 2 })
  })
})

describe('catalogues', () => {
  it('exist for every supported locale and no other', () => {
    expect([...catalogues.keys()].sort()).toEqual(SUPPORTED_LOCALES.map((l) => l.code).sort())
  })

  // The feature list's entries are compared by index, so each locale that has the list has as
  // many entries as en-GB, each with the same members.
  it.each(SUPPORTED_LOCALES.map((l) => l.code))('%s has the keys of en-GB', (code) => {
    expect(catalogues.has(code), `a catalogue file for ${code}`).toBe(true)
    const own = leaves(catalogues.get(code))
    const expected = [...reference.keys()].filter(
      (key) => !(WITHOUT_FEATURES.has(code) && key.startsWith(`${FEATURES}.`)),
    )
    expect([...own.keys()].sort()).toEqual(expected.sort())
  })

  it('hold only texts, each of which compiles', () => {
    const broken = messages
      .map(({ code, key, value }) => ({
        at: `${code} ${key}`,
        problems:
          typeof value === 'string' ? compileErrors(value) : [`not a text: ${String(value)}`],
      }))
      .filter(({ problems }) => problems.length > 0)
    expect(broken).toEqual([])
  })

  it('take the same placeholders as en-GB, and the plural forms of their language', () => {
    const differing = messages
      .filter(({ code }) => code !== 'en-GB')
      .flatMap(({ code, key, value }) => {
        const theirs = reference.get(key)
        if (typeof value !== 'string' || typeof theirs !== 'string') return []
        // a counted text has as many forms as its language has plural categories
        const expected = signature(theirs)
        if ((expected.forms ?? 1) > 1) expected.forms = PLURAL_FORMS[code as LocaleCode].length
        return [{ at: `${code} ${key}`, own: signature(value), reference: expected }]
      })
      .filter(({ own, reference: theirs }) => JSON.stringify(own) !== JSON.stringify(theirs))
    expect(differing).toEqual([])
  })
})
