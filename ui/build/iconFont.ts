// The icon font's style sheet carries a rule for each of its ~7400 glyphs and four font formats.
// The page names a few dozen icons, and WebKit reads woff2, so the build keeps only those.
import { readdirSync, readFileSync, statSync } from 'node:fs'
import path from 'node:path'
import type { Plugin } from 'vite'

const ICON_NAME = /\bmdi-[a-z0-9]+(?:-[a-z0-9]+)*/g
const GLYPH_RULE = /\.(mdi-[a-z0-9-]+)::before\s*\{[^}]*\}\s*/g
const FONT_FACE = /@font-face\s*\{[^}]*\}/
const WOFF2_URL = /url\(\s*"?([^")]*\.woff2)(?:\?[^")]*)?"?\s*\)/

/** Every icon name written in the given sources. */
export function iconNamesIn(texts: Iterable<string>): Set<string> {
  const names = new Set<string>()
  for (const text of texts) for (const name of text.match(ICON_NAME) ?? []) names.add(name)
  return names
}

/** The style sheet with only the named glyphs and a woff2-only font face. */
export function pruneIconCss(css: string, keep: ReadonlySet<string>): string {
  const face = FONT_FACE.exec(css)
  if (!face) throw new Error('icon style sheet without @font-face')
  const woff2 = WOFF2_URL.exec(face[0])
  if (!woff2) throw new Error('icon style sheet without a woff2 font')
  const onlyWoff2 =
    '@font-face {\n  font-family: "Material Design Icons";\n' +
    `  src: url("${woff2[1]}") format("woff2");\n` +
    '  font-weight: normal;\n  font-style: normal;\n  font-display: block;\n}'
  return css
    .replace(face[0], onlyWoff2)
    .replace(GLYPH_RULE, (rule, name: string) => (keep.has(name) ? rule : ''))
}

function sourceTexts(dir: string, out: string[] = []): string[] {
  for (const entry of readdirSync(dir)) {
    if (entry === 'node_modules' || entry === 'dist' || entry.startsWith('.')) continue
    const full = path.join(dir, entry)
    if (statSync(full).isDirectory()) sourceTexts(full, out)
    else if (/\.(vue|ts)$/.test(entry) && !/\.test\.ts$/.test(entry)) out.push(readFileSync(full, 'utf8'))
  }
  return out
}

/**
 * Prunes the icon font's style sheet to the icons named in the sources under `root` and in
 * Vuetify's own icon aliases. An icon name must appear whole in a source to be kept.
 */
export function iconFont(root: string): Plugin {
  return {
    name: 'brovika-icon-font',
    enforce: 'pre',
    transform(code, id) {
      if (!/@mdi[\\/]font[\\/]css[\\/]materialdesignicons\.css/.test(id)) return null
      const aliases = readFileSync(
        path.join(root, 'node_modules/vuetify/lib/iconsets/mdi.js'),
        'utf8',
      )
      const keep = iconNamesIn([...sourceTexts(root), aliases])
      return { code: pruneIconCss(code, keep), map: null }
    },
    // The font is asked for only once a glyph is laid out; fetching it with the page's first
    // requests lets the icons paint with the first frame.
    transformIndexHtml: {
      order: 'post',
      handler(_html, context) {
        const font = Object.values(context.bundle ?? {}).find((item) =>
          /materialdesignicons-webfont.*\.woff2$/.test(item.fileName),
        )
        if (!font) return []
        return [
          {
            tag: 'link',
            attrs: { rel: 'preload', href: './' + font.fileName, as: 'font', type: 'font/woff2', crossorigin: '' },
            injectTo: 'head',
          },
        ]
      },
    },
  }
}
