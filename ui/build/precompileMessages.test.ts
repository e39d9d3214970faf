import { parseAst } from 'rollup/parseAst'
import { describe, expect, it } from 'vitest'
import { createI18n } from 'vue-i18n'
import { pluralRules } from '../i18n/plurals'
import { compileMessage, compileModule, compileTree } from './precompileMessages'

const catalogues = import.meta.glob<Record<string, unknown>>(
  ['../i18n/catalogues/*.ts', '!../i18n/catalogues/types.ts'],
  { eager: true, import: 'default' },
)

function leaves(tree: unknown, path: string[] = []): [string, string][] {
  if (typeof tree === 'string') return [[path.join('.'), tree]]
  if (typeof tree !== 'object' || tree === null) return []
  return Object.entries(tree).flatMap(([key, value]) => leaves(value, [...path, key]))
}

describe('a catalogue module', () => {
  it('compiles the strings of objects and arrays, and nothing else', () => {
    const code = [
      "import help from './help/en-GB.json'",
      "const texts = { 'a-b': 'Hi {name}', list: ['one', `two`], help, n: 3 }",
      'export default texts',
    ].join('\n')
    const out = compileModule(code, parseAst, 'x.ts')
    expect(out).toContain("import help from './help/en-GB.json'")
    expect(out).toContain("'a-b': ")
    expect(out).toContain(`list: [${JSON.stringify(compileMessage('one', 'x'))}, `)
    expect(out).toContain(JSON.stringify(compileMessage('two', 'x')))
    expect(out).toContain(JSON.stringify(compileMessage('Hi {name}', 'x')))
    expect(out).toContain('help, n: 3 }')
  })

  it.each([
    ['an unclosed placeholder', 'Hello {name'],
    ['an empty placeholder', 'Hello {}'],
  ])('stops the build on %s, naming the file', (_, message) => {
    expect(() => compileTree({ greeting: message }, 'de-DE.ts')).toThrow(/de-DE\.ts: message/)
  })
})

// Every locale's texts read the same compiled as from their source, plural forms included.
describe('compiled catalogues', () => {
  const options = { legacy: false as const, pluralRules, missingWarn: false, fallbackWarn: false }
  const counts = [0, 1, 2, 3, 5, 11, 21, 22, 101, 102, 105]
  it.each(Object.keys(catalogues).map((path) => [/([\w-]+)\.ts$/.exec(path)?.[1] ?? path, path]))(
    '%s',
    (code, path) => {
      const source = catalogues[path]
      const raw = createI18n({
        ...options,
        locale: code,
        messages: { [code]: source as never },
      }).global
      const compiled = createI18n({
        ...options,
        locale: code,
        messages: { [code]: compileTree(source, path) as never },
      }).global
      for (const [key, text] of leaves(source)) {
        for (const n of text.includes('|') ? counts : [1]) {
          const params = { n, count: n, name: 'X', value: '7' }
          expect(compiled.t(key, params, n), key).toBe(raw.t(key, params, n))
        }
      }
    },
  )
})
