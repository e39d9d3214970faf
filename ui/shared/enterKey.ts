// A dialog's own Enter key (save, confirm) is for the fields one types in. On a button Enter is
// that button's click, on a picker it opens the picker; a control that took the key itself
// marks it handled (preventDefault) before it bubbles up to the dialog.
const TYPED = new Set([
  'text',
  'number',
  'time',
  'date',
  'email',
  'search',
  'tel',
  'url',
  'password',
])

/** Enter without modifiers, typed into an editable text field, and handled by no control yet. */
export function isFieldEnter(event: KeyboardEvent): boolean {
  if (event.key !== 'Enter' || event.defaultPrevented || event.isComposing) return false
  if (event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) return false
  const target = event.target
  if (target instanceof HTMLTextAreaElement) return !target.readOnly
  // a read-only input is a picker's face (date field, select), not a place to type
  return target instanceof HTMLInputElement && TYPED.has(target.type) && !target.readOnly
}
