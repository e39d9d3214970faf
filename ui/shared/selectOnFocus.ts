// A field the user tabs or clicks into has its text selected, so a new value is typed straight
// over the old one: quick at the roaster, with gloves on.
const SELECTABLE = new Set(['text', 'search', 'url', 'tel', 'password', 'number', 'email'])

function onFocusIn(event: FocusEvent): void {
  const target = event.target
  if (target instanceof HTMLTextAreaElement) {
    if (!target.readOnly) target.select()
    return
  }
  if (!(target instanceof HTMLInputElement) || target.readOnly || target.disabled) return
  const type = (target.getAttribute('type') ?? '').toLowerCase() || 'text'
  if (!SELECTABLE.has(type)) return
  requestAnimationFrame(() => {
    // select() focuses the field again in WebKit: a quick Tab onward would be pulled back.
    if (target.ownerDocument.activeElement !== target) return
    try {
      target.select()
    } catch {
      // some input types refuse a selection; nothing to do
    }
  })
}

export function installSelectOnFocus(doc: Document = document): () => void {
  doc.addEventListener('focusin', onFocusIn)
  return () => {
    doc.removeEventListener('focusin', onFocusIn)
  }
}
