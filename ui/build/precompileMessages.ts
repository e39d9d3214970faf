// The catalogues' messages are compiled when the page is built, so the page ships vue-i18n
// without its message compiler and parses no message at run time. Every string of a catalogue
// (an object's value or an array's item) becomes the compiled message tree vue-i18n formats
// from; a message that does not compile stops the build, naming its file and the message.
import { readFileSync } from 'node:fs'
import path from 'node:path'
import { baseCompile } from '@intlify/message-compiler'
import type { CompileError } from '@intlify/message-compiler'
import type { Plugin } from 'vite'

/** The compiled tree of one message. */
export function compileMessage(source: string, where: string): unknown {
  const errors: CompileError[] = []
  const { ast } = baseCompile(source, {
    jit: true,
    minify: true,
    location: false,
    onError: (error) => errors.push(error),
  })
  if (errors.length > 0) {
    throw new Error(
      `${where}: message ${JSON.stringify(source)} does not compile: ${errors[0].message}`,
    )
  }
  return ast
}

/** A catalogue's tree with every string compiled (JSON catalogues). */
export function compileTree(value: unknown, where: string): unknown {
  if (typeof value === 'string') return compileMessage(value, where)
  if (Array.isArray(value)) return value.map((item) => compileTree(item, where))
  if (typeof value === 'object' && value !== null) {
    return Object.fromEntries(
      Object.entries(value).map(([key, item]) => [key, compileTree(item, where)]),
    )
  }
  return value
}

interface Node {
  type: string
  start: number
  end: number
  [key: string]: unknown
}

function isNode(value: unknown): value is Node {
  return typeof value === 'object' && value !== null && typeof (value as Node).type === 'string'
}

/** The text of a string literal, or null for any other node. */
function stringOf(node: unknown): string | null {
  if (!isNode(node)) return null
  if (node.type === 'Literal' && typeof node.value === 'string') return node.value
  if (node.type === 'TemplateLiteral' && (node.expressions as unknown[]).length === 0) {
    const quasis = node.quasis as { value: { cooked: string } }[]
    return quasis[0].value.cooked
  }
  return null
}

/**
 * A catalogue module's code (JavaScript) with every message string replaced by its compiled tree;
 * `parse` is the bundler's parser (ESTree).
 */
export function compileModule(code: string, parse: (code: string) => unknown, where: string) {
  const edits: { start: number; end: number; text: string }[] = []
  const message = (node: unknown) => {
    const text = stringOf(node)
    if (text === null || !isNode(node)) return
    const tree = JSON.stringify(compileMessage(text, where))
    edits.push({ start: node.start, end: node.end, text: tree })
  }
  const walk = (node: unknown): void => {
    if (Array.isArray(node)) {
      node.forEach(walk)
      return
    }
    if (!isNode(node)) return
    if (node.type === 'Property' && !node.computed) message(node.value)
    if (node.type === 'ArrayExpression') (node.elements as unknown[]).forEach(message)
    for (const [key, child] of Object.entries(node)) {
      if (key !== 'type' && typeof child === 'object') walk(child)
    }
  }
  walk(parse(code))
  edits.sort((a, b) => b.start - a.start)
  let out = code
  for (const edit of edits) out = out.slice(0, edit.start) + edit.text + out.slice(edit.end)
  return out
}

const CATALOGUE = /\/i18n\/catalogues\/.+\.(ts|json)$/
const NOT_MESSAGES = /(\/types\.ts|\.test\.ts)$/

function catalogueFile(id: string): string | null {
  const file = id.split('?')[0].split(path.sep).join('/')
  return CATALOGUE.test(file) && !NOT_MESSAGES.test(file) ? file : null
}

/** Compiles the catalogues' messages in a build. */
export function precompileMessages(): Plugin {
  return {
    name: 'brovika-precompile-messages',
    apply: 'build',
    enforce: 'post',
    // JSON: compiled before Vite turns the file into a module.
    load: {
      order: 'pre',
      handler(id) {
        const file = catalogueFile(id)
        if (!file?.endsWith('.json')) return null
        const tree: unknown = JSON.parse(readFileSync(file, 'utf8'))
        return JSON.stringify(compileTree(tree, file))
      },
    },
    // TypeScript: compiled once it is JavaScript.
    transform(code, id) {
      const file = catalogueFile(id)
      if (!file?.endsWith('.ts')) return null
      return { code: compileModule(code, (text) => this.parse(text), file), map: null }
    },
  }
}
