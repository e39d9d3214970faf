// Contrast of what the window shows, measured in the rendered page against the WCAG AA levels:
// 4.5:1 for text, 3:1 for large text (24 px, or 18.66 px bold) and for the graphics that identify
// a control (icons, the outline of a field). Colours are the computed ones; the background behind
// a thing is composed from its ancestors' backgrounds and the layers Vuetify lays under or over
// content (the tint of an active list item, a tonal chip's underlay), with every opacity on the
// way applied. Disabled controls are exempt from the levels and are reported apart.

/* global document, getComputedStyle, NodeFilter, innerWidth, innerHeight -- measureInPage runs in the page */

/**
 * Runs in the page; answers { items }, one item per text or graphic measured. Given `look`, a
 * selector, answers instead how strongly that control stands out: its fill against what is around
 * it and its text against its fill.
 */
function measureInPage(look) {
  const parse = (text) => {
    const m = /rgba?\(([^)]+)\)/.exec(text)
    if (!m) return [0, 0, 0, 0]
    const [r, g, b, a] = m[1]
      .split(/[ ,/]+/)
      .filter(Boolean)
      .map(Number)
    return [r, g, b, a === undefined || Number.isNaN(a) ? 1 : a]
  }
  const over = (top, bottom) => {
    const a = top[3] + bottom[3] * (1 - top[3])
    if (a === 0) return [0, 0, 0, 0]
    const mix = (i) => (top[i] * top[3] + bottom[i] * bottom[3] * (1 - top[3])) / a
    return [mix(0), mix(1), mix(2), a]
  }
  const luminance = ([r, g, b]) => {
    const c = (v) => {
      v /= 255
      return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4
    }
    return 0.2126 * c(r) + 0.7152 * c(g) + 0.0722 * c(b)
  }
  const ratio = (a, b) => {
    const [l1, l2] = [luminance(a), luminance(b)].sort((x, y) => y - x)
    return (l1 + 0.05) / (l2 + 0.05)
  }
  const hex = (c) =>
    '#' +
    c
      .slice(0, 3)
      .map((v) => Math.round(v).toString(16).padStart(2, '0'))
      .join('')

  const opacityOf = (el) => {
    let o = 1
    for (let n = el; n && n !== document.documentElement; n = n.parentElement)
      o *= Number(getComputedStyle(n).opacity)
    return o
  }
  const covers = (el, x, y) => {
    const r = el.getBoundingClientRect()
    return r.width > 0 && r.height > 0 && x >= r.left && x <= r.right && y >= r.top && y <= r.bottom
  }
  const ownLayer = (el) => {
    const s = getComputedStyle(el)
    if (s.visibility === 'hidden' || s.display === 'none') return null
    const c = parse(s.backgroundColor)
    if (c[3] === 0) return null
    return [c[0], c[1], c[2], c[3] * opacityOf(el)]
  }
  // Layers painted behind (or as a tint over) the point (x, y) of `el`, top first.
  const layersAt = (el, x, y) => {
    const layers = []
    for (let node = el; node; node = node.parentElement) {
      const own = ownLayer(node)
      if (own) layers.push(own)
      const parent = node.parentElement
      if (!parent) break
      for (const sibling of parent.children) {
        if (sibling === node || sibling.contains(el)) continue
        const s = getComputedStyle(sibling)
        if ((s.position !== 'absolute' && s.position !== 'fixed') || sibling.textContent.trim())
          continue
        if (!covers(sibling, x, y)) continue
        const layer = ownLayer(sibling)
        if (layer) layers.push(layer)
      }
      if (own && own[3] >= 1) break
    }
    return layers
  }
  const backgroundAt = (el, x, y) => {
    let bg = [255, 255, 255, 1]
    const html = parse(getComputedStyle(document.documentElement).backgroundColor)
    if (html[3] > 0) bg = over(html, bg)
    for (const layer of layersAt(el, x, y).reverse()) bg = over(layer, bg)
    return bg
  }
  // On screen: inside the viewport and inside every ancestor that clips its content.
  const onScreen = (el, x, y) => {
    if (x < 0 || y < 0 || x > innerWidth || y > innerHeight) return false
    for (let n = el.parentElement; n && n !== document.body; n = n.parentElement) {
      const s = getComputedStyle(n)
      if (/(auto|scroll|hidden|clip)/.test(s.overflowX + s.overflowY) && !covers(n, x, y))
        return false
    }
    // under a dialog or menu (its backdrop included) that is not its own
    const top = document.elementFromPoint(x, y)?.closest('.v-overlay')
    if (top && !top.contains(el)) return false
    return el.checkVisibility({ opacityProperty: true, visibilityProperty: true })
  }
  const disabled = (el) =>
    !!el.closest(
      '[disabled], [aria-disabled=true], .v-btn--disabled, .v-field--disabled, .v-list-item--disabled, .v-input--disabled, .v-selection-control--disabled',
    )
  const describe = (el) => {
    const tags = []
    for (let n = el; n && tags.length < 3 && n !== document.body; n = n.parentElement) {
      const marks = ['data-test', 'data-nav', 'data-section', 'data-pane', 'data-value']
        .filter((a) => n.hasAttribute(a))
        .map((a) => `[${a}=${n.getAttribute(a)}]`)
        .join('')
      const classes = [...n.classList].filter((c) => /^v-[a-z-]+$/.test(c) && !c.includes('--'))
      tags.push(
        n.tagName.toLowerCase() +
          marks +
          (classes.length ? '.' + classes.slice(0, 2).join('.') : ''),
      )
    }
    return tags.reverse().join(' > ')
  }

  if (look) {
    const el = document.querySelector(look)
    const r = el.getBoundingClientRect()
    const [x, y] = [r.left + 4, r.top + r.height / 2]
    const around = backgroundAt(el.parentElement, x, y)
    const label = [...el.querySelectorAll('*')].find((n) =>
      [...n.childNodes].some((c) => c.nodeType === 3 && c.textContent.trim()),
    )
    // from the label, so the control's own tint and underlay layers count
    const fill = backgroundAt(label, x, y)
    const c = parse(getComputedStyle(label).color)
    const text = over([c[0], c[1], c[2], c[3] * opacityOf(label)], fill)
    return { fill: ratio(fill, around), text: ratio(text, fill) }
  }

  const items = []
  const measure = (el, kind, colour, rect, text) => {
    const x = rect.left + rect.width / 2
    const y = rect.top + rect.height / 2
    if (!onScreen(el, x, y)) return
    const bg = backgroundAt(el, x, y)
    const fg = over([colour[0], colour[1], colour[2], colour[3] * opacityOf(el)], bg)
    const s = getComputedStyle(el)
    const size = parseFloat(s.fontSize)
    const large = size >= 24 || (size >= 18.66 && Number(s.fontWeight) >= 700)
    const need = kind === 'text' && !large ? 4.5 : 3
    items.push({
      kind,
      element: describe(el),
      text: text.slice(0, 60),
      ratio: Math.round(ratio(fg, bg) * 100) / 100,
      need,
      fg: hex(fg),
      bg: hex(bg),
      disabled: disabled(el),
    })
  }

  // Text: every element with text of its own; the placeholder and value of inputs.
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT)
  const seen = new Set()
  for (let t = walker.nextNode(); t; t = walker.nextNode()) {
    const el = t.parentElement
    if (!el || seen.has(el) || !t.textContent.trim()) continue
    if (el.closest('script, style, noscript, [aria-hidden=true]')) continue
    seen.add(el)
    const range = document.createRange()
    range.selectNodeContents(t)
    const rect = range.getBoundingClientRect()
    if (rect.width === 0 || rect.height === 0) continue
    measure(el, 'text', parse(getComputedStyle(el).color), rect, t.textContent.trim())
  }
  for (const input of document.querySelectorAll('input, textarea')) {
    const rect = input.getBoundingClientRect()
    if (
      rect.width === 0 ||
      rect.height === 0 ||
      ['checkbox', 'radio', 'color', 'range', 'hidden'].includes(input.type)
    )
      continue
    if (input.value) measure(input, 'text', parse(getComputedStyle(input).color), rect, input.value)
    else if (input.placeholder) {
      // the placeholder's own opacity dims it further than the input's
      const style = getComputedStyle(input, '::placeholder')
      const c = parse(style.color)
      const colour = [c[0], c[1], c[2], c[3] * Number(style.opacity)]
      measure(input, 'text', colour, rect, input.placeholder)
    }
  }
  // Graphics: icons, and the outline that shows where a field is.
  for (const icon of document.querySelectorAll('.v-icon')) {
    const rect = icon.getBoundingClientRect()
    if (rect.width === 0 || rect.height === 0) continue
    const name =
      icon.closest('[aria-label]')?.getAttribute('aria-label') ?? icon.dataset.icon ?? 'icon'
    measure(icon, 'icon', parse(getComputedStyle(icon).color), rect, name)
  }
  for (const outline of document.querySelectorAll(
    '.v-field--variant-outlined .v-field__outline__start',
  )) {
    const rect = outline.getBoundingClientRect()
    if (rect.width === 0 || rect.height === 0) continue
    const field = outline.closest('.v-field')
    const label = field.querySelector('.v-label')?.textContent.trim() ?? 'field'
    // the border's colour against what is around the field, not inside it
    measure(
      field.parentElement,
      'outline',
      parse(getComputedStyle(outline).borderTopColor),
      rect,
      label,
    )
  }
  return { items }
}

/** Measures the page as it is shown now; `screen` names it in the results. */
export async function measureContrast(app, screen) {
  const { items } = await app.driver.executeScript(`return (${measureInPage.toString()})(null)`)
  return items.map((item) => ({ screen, ...item }))
}

/** How the control `css` stands out: { fill, text } contrast ratios. */
export function controlLook(app, css) {
  return app.driver.executeScript(`return (${measureInPage.toString()})(arguments[0])`, css)
}

export function failures(items) {
  return items.filter((item) => !item.disabled && item.ratio < item.need)
}

export function describeItem(item) {
  return `${item.screen}: ${item.kind} "${item.text}" ${item.ratio}:1 (needs ${item.need}:1, ${item.fg} on ${item.bg}) at ${item.element}`
}

/** A report a person reads: per screen the count and the lowest ratio, then every failure. */
export function report(items) {
  const screens = new Map()
  for (const item of items) {
    const row = screens.get(item.screen) ?? { checked: 0, lowest: Infinity, failed: 0, disabled: 0 }
    if (item.disabled) row.disabled++
    else {
      row.checked++
      row.lowest = Math.min(row.lowest, item.ratio)
      if (item.ratio < item.need) row.failed++
    }
    screens.set(item.screen, row)
  }
  const lines = [
    '| screen | measured | lowest ratio | below AA | disabled (exempt) |',
    '|---|---|---|---|---|',
  ]
  for (const [screen, row] of screens)
    lines.push(
      `| ${screen} | ${row.checked} | ${row.lowest === Infinity ? '-' : row.lowest} | ${row.failed} | ${row.disabled} |`,
    )
  const failed = failures(items)
  lines.push('', failed.length ? 'Below AA:' : 'Nothing below AA.')
  for (const item of failed) lines.push('- ' + describeItem(item))
  return lines.join('\n') + '\n'
}
