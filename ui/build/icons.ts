// Icons are Material Design Icons names ("mdi-fire") written whole in the sources. The build turns
// the names it finds into a module of just their SVG paths, so the page carries the few dozen it
// shows instead of a font of ~7400 glyphs; Vuetify draws them as inline SVG.
import { readdirSync, readFileSync, statSync } from 'node:fs'
import { createRequire } from 'node:module'
import path from 'node:path'
import type { Plugin } from 'vite'

export const ICONS_MODULE = 'virtual:brovika-icons'
const RESOLVED = '\0' + ICONS_MODULE

const ICON_NAME = /\bmdi-[a-z0-9]+(?:-[a-z0-9]+)*/g
const EXPORTED = /export var (mdi[A-Za-z0-9]+)/g

/** Every icon name written in the given sources. */
export function iconNamesIn(texts: Iterable<string>): Set<string> {
  const names = new Set<string>()
  for (const text of texts) for (const name of text.match(ICON_NAME) ?? []) names.add(name)
  return names
}

/** The name @mdi/js exports an icon's path under: "mdi-cloud-off-outline" → "mdiCloudOffOutline". */
export function exportName(icon: string): string {
  return (
    'mdi' +
    icon
      .slice('mdi-'.length)
      .split('-')
      .map((part) => part.charAt(0).toUpperCase() + part.slice(1))
      .join('')
  )
}

/**
 * The icons module's code: `ICONS` maps each name to its path, imported one by one so the bundle
 * keeps only these. A name @mdi/js does not have fails the build rather than showing nothing.
 */
export function iconsModule(names: Iterable<string>, available: ReadonlySet<string>): string {
  const sorted = [...new Set(names)].sort()
  const unknown = sorted.filter((name) => !available.has(exportName(name)))
  if (unknown.length) throw new Error(`icons not in Material Design Icons: ${unknown.join(', ')}`)
  const imports = sorted.map(exportName)
  return (
    `import { ${imports.join(', ')} } from '@mdi/js'\n` +
    'export const ICONS = {\n' +
    sorted.map((name, i) => `  '${name}': ${imports[i]},\n`).join('') +
    '}\n'
  )
}

function sourceTexts(dir: string, out: string[] = []): string[] {
  for (const entry of readdirSync(dir)) {
    if (entry === 'node_modules' || entry === 'dist' || entry.startsWith('.')) continue
    const full = path.join(dir, entry)
    if (statSync(full).isDirectory()) sourceTexts(full, out)
    else if (/\.(vue|ts)$/.test(entry) && !/\.test\.ts$/.test(entry))
      out.push(readFileSync(full, 'utf8'))
  }
  return out
}

/** Serves `virtual:brovika-icons` with the icons named in the sources under `root`. */
export function icons(root: string): Plugin {
  return {
    name: 'brovika-icons',
    resolveId(id) {
      return id === ICONS_MODULE ? RESOLVED : null
    },
    load(id) {
      if (id !== RESOLVED) return null
      const library = path.dirname(
        createRequire(path.join(root, 'package.json')).resolve('@mdi/js/package.json'),
      )
      const exported = readFileSync(path.join(library, 'mdi.js'), 'utf8')
      const available = new Set([...exported.matchAll(EXPORTED)].map((found) => found[1]))
      return iconsModule(iconNamesIn(sourceTexts(root)), available)
    },
  }
}
