// Vuetify's base stylesheet carries every utility class (spacing, display, flex, typography, the
// colour palette, each at every breakpoint): thousands of rules the page would match at every
// start for the few dozen it uses. The build keeps a utility rule only when its class can occur
// on the page: written in a source (ours or Vuetify's own components), or made by a component
// prop from a word written in a source (color="grey" gives text-grey, rounded="lg" rounded-lg).
// Everything that is not a utility (the reset, transitions, Vuetify's own v- classes) stays.
import { readdirSync, readFileSync, statSync } from 'node:fs'
import path from 'node:path'
import postcss from 'postcss'
import type { Container } from 'postcss'
import type { Plugin } from 'vite'

// The prefixes Vuetify puts before a prop's value to name a class.
const PROP_PREFIXES = ['bg', 'text', 'border', 'elevation', 'rounded', 'justify', 'align']

// One class, optionally with pseudo-classes, optionally under the locale's direction class.
const UTILITY_SELECTOR =
  /^(?:\.v-locale--is-(?:rtl|ltr)\s+)?\.((?:[\w-]|\\.)+)(?::[\w-]+(?:\([^)]*\))?)*$/

/** Every word (letters, digits, - and _) in the given texts. */
export function wordsIn(texts: Iterable<string>): Set<string> {
  const words = new Set<string>()
  for (const text of texts) for (const word of text.split(/[^A-Za-z0-9_-]+/)) words.add(word)
  return words
}

/** The utility class a selector names, or null when the selector is not a utility's. */
function utilityClass(selector: string): string | null {
  const found = UTILITY_SELECTOR.exec(selector.trim())
  if (!found) return null
  const name = found[1].replace(/\\(.)/g, '$1')
  // Vuetify's own classes and the transitions' enter/leave classes are set by components.
  if (name.startsWith('v-') || name.includes('transition')) return null
  return name
}

function used(name: string, words: ReadonlySet<string>): boolean {
  if (words.has(name)) return true
  return PROP_PREFIXES.some(
    (prefix) => name.startsWith(prefix + '-') && words.has(name.slice(prefix.length + 1)),
  )
}

function prune(container: Container, words: ReadonlySet<string>): void {
  container.each((node) => {
    if (node.type === 'rule') {
      const kept = node.selectors.filter((selector) => {
        const name = utilityClass(selector)
        return name === null || used(name, words)
      })
      if (kept.length === 0) node.remove()
      else if (kept.length < node.selectors.length) node.selectors = kept
    } else if (node.type === 'atrule') {
      if (!node.nodes || /keyframes$/.test(node.name)) return
      prune(node, words)
      if (node.nodes.length === 0) node.remove()
    }
  })
}

/** The stylesheet without the utility rules whose classes none of `words` can produce. */
export function pruneUtilities(css: string, words: ReadonlySet<string>): string {
  const root = postcss.parse(css)
  prune(root, words)
  return root.toString()
}

function texts(dir: string, pattern: RegExp, out: string[] = []): string[] {
  for (const entry of readdirSync(dir)) {
    if (entry === 'node_modules' || entry === 'dist' || entry.startsWith('.')) continue
    const full = path.join(dir, entry)
    if (statSync(full).isDirectory()) texts(full, pattern, out)
    else if (pattern.test(entry) && !/\.test\.ts$/.test(entry)) out.push(readFileSync(full, 'utf8'))
  }
  return out
}

/** Prunes Vuetify's base stylesheet in a build, by the words of the sources under `root`. */
export function utilityCss(root: string): Plugin {
  let words: Set<string> | null = null
  return {
    name: 'brovika-utility-css',
    apply: 'build',
    enforce: 'pre',
    transform(code, id) {
      const file = id.split('?')[0].split(path.sep).join('/')
      if (!file.endsWith('/vuetify/lib/styles/main.css')) return null
      const library = path.resolve(path.dirname(file), '..')
      words ??= wordsIn([...texts(root, /\.(vue|ts|html)$/), ...texts(library, /\.js$/)])
      return { code: pruneUtilities(code, words), map: null }
    },
  }
}
