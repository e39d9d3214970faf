// Dialogs that belong to one screen and are opened from another. The app root provides them, so
// that a screen never imports another screen's components.
import { inject } from 'vue'
import type { Component, InjectionKey } from 'vue'

export const scheduleRoastDialog: InjectionKey<Component> = Symbol('scheduleRoastDialog')
export const createCuppingDialog: InjectionKey<Component> = Symbol('createCuppingDialog')

export function useScreenDialog(key: InjectionKey<Component>): Component {
  const dialog = inject(key)
  if (!dialog) throw new Error(`no dialog provided for ${String(key.description)}`)
  return dialog
}
