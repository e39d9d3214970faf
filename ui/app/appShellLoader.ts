// The application's frame, with the stores only it reads, is a chunk of its own: the sign-in
// screen does not carry it, and a start that goes straight to the application asks for it at once.
import type AppShellComponent from './AppShell.vue'

let loading: Promise<{ default: typeof AppShellComponent }> | null = null

export function loadAppShell(): Promise<{ default: typeof AppShellComponent }> {
  loading ??= import('./AppShell.vue')
  return loading
}
