// The page's floor plan: which folder of ui/ may import which. Imports point down only; screens
// sit side by side and may use each other's stores, never each other's components; nothing but
// tests imports the test helpers. `npm run lint` enforces it through the rule below.
import { existsSync, statSync } from 'node:fs'
import { dirname, relative, resolve, sep } from 'node:path'

const uiRoot = resolve(import.meta.dirname, '..')

/** Lowest first. Folders on one floor may not import each other, except screens (stores only). */
const floors = [
  ['base'],
  ['bridge'],
  ['settings'],
  ['i18n', 'plugins'],
  ['shared'],
  ['charts'],
  [
    'cloud',
    'cuppings',
    'hardware',
    'help',
    'inventory',
    'live',
    'preferences',
    'profiles',
    'roasts',
    'schedule',
  ],
  ['app'],
  // main.ts, the entry
  ['.'],
]
const screens = new Set(floors[6])
const level = new Map(floors.flatMap((names, i) => names.map((name) => [name, i])))

/** The top folder of a path under ui/ ('.' for the entry files beside the folders), or null. */
function folderOf(path) {
  const rel = relative(uiRoot, path)
  if (rel.startsWith('..') || rel === '') return null
  const parts = rel.split(sep)
  if (parts.length > 1) return parts[0]
  // `../bridge` names the folder itself (its index)
  return existsSync(path) && statSync(path).isDirectory() ? parts[0] : '.'
}

const isTest = (path) => /\.test\.ts$/.test(path)

/** Why `from` may not import `to` (absolute paths), or null when it may. */
export function floorViolation(from, to) {
  const source = folderOf(from)
  const target = folderOf(to)
  if (source === null || target === null || source === target) return null
  if (source === 'testing' || source === 'build' || isTest(from)) return null
  if (target === 'testing') return `product code imports the test helpers (${relative(uiRoot, to)})`
  if (target === 'build') return source === '.' ? null : `${source}/ imports the build tooling`
  if (!level.has(source)) return `${source}/ has no place in the floor plan (ui/build/floorPlan.js)`
  if (!level.has(target)) return `${target}/ has no place in the floor plan (ui/build/floorPlan.js)`
  const [a, b] = [level.get(source), level.get(target)]
  if (b > a) return `${source}/ imports ${target}/, a floor above it`
  if (b === a && !screens.has(source)) return `${source}/ imports ${target}/, a folder beside it`
  if (b === a && to.endsWith('.vue'))
    return `${source}/ imports another screen's component (${relative(uiRoot, to)}): share it from shared/, or have the app root provide it`
  return null
}

export const floorPlanPlugin = {
  rules: {
    direction: {
      meta: { type: 'problem', schema: [], docs: { description: 'imports follow the floor plan' } },
      create(context) {
        const check = (node, spec) => {
          if (typeof spec !== 'string' || !spec.startsWith('.')) return
          const why = floorViolation(context.filename, resolve(dirname(context.filename), spec))
          if (why) context.report({ node, message: why })
        }
        const fromSource = (node) => {
          if (node.source) check(node.source, node.source.value)
        }
        return {
          ImportDeclaration: fromSource,
          ExportNamedDeclaration: fromSource,
          ExportAllDeclaration: fromSource,
          ImportExpression: (node) => {
            check(node.source, node.source.value)
          },
        }
      },
    },
  },
}
