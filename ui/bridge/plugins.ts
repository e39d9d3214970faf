// Commands the shell's plugins answer themselves; they never reach the command router.
import { invoke } from './core'

export function appVersion(): Promise<string> {
  return invoke<string>('plugin:app|version')
}

/** Opens a web address with the system's default handler. */
export async function openUrl(url: string): Promise<void> {
  await invoke('plugin:opener|open_url', { url })
}

/** Shows a file selected in the system's file manager. */
export async function revealItemInDir(path: string): Promise<void> {
  await invoke('plugin:opener|reveal_item_in_dir', { path })
}

export async function exitProcess(code = 0): Promise<void> {
  await invoke('plugin:process|exit', { code })
}

export async function relaunch(): Promise<void> {
  await invoke('plugin:process|restart')
}

// Secrets of the user in the system's protected credential storage, by name.

/** The stored secret, or null when there is none. */
export function getSecret(name: string): Promise<string | null> {
  return invoke<string | null>('plugin:credentials|get', { name })
}

/** Stores the secret, replacing any under the same name. */
export async function setSecret(name: string, secret: string): Promise<void> {
  await invoke('plugin:credentials|set', { name, secret })
}

/** Removes the secret; a name without one is fine. */
export async function deleteSecret(name: string): Promise<void> {
  await invoke('plugin:credentials|delete', { name })
}
