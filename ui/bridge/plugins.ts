// Commands the shell's plugins answer themselves; they never reach the command router.
import { invoke, listen } from './core'
import type { DownloadEvent, UpdateOffer } from './records'

export function appVersion(): Promise<string> {
  return invoke('plugin:app|version')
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

/**
 * Tells the shell the file name for a blob the page is about to offer as a download: the web view
 * changes some characters of a link's own name (a colon becomes "_").
 */
export async function nameDownload(url: string, name: string): Promise<void> {
  await invoke('plugin:download|name', { url, name })
}

// Secrets of the user in the system's protected credential storage, by name.

/** The stored secret, or null when there is none. */
export function getSecret(name: string): Promise<string | null> {
  return invoke('plugin:credentials|get', { name })
}

/** Stores the secret, replacing any under the same name. */
export async function setSecret(name: string, secret: string): Promise<void> {
  await invoke('plugin:credentials|set', { name, secret })
}

/** Removes the secret; a name without one is fine. */
export async function deleteSecret(name: string): Promise<void> {
  await invoke('plugin:credentials|delete', { name })
}

/** Removes every secret of this data folder. */
export async function clearAllSecrets(): Promise<void> {
  await invoke('plugin:credentials|clear_all')
}

/** The newer release on the update host, or null when this version is current. */
export function checkUpdate(): Promise<UpdateOffer | null> {
  return invoke('plugin:updater|check')
}

/**
 * Downloads the release the last check found, verifies its signature and replaces the program
 * with it; `onEvent` sees the progress. A restart (`relaunch`) then runs the new version.
 */
export async function downloadAndInstallUpdate(
  version: string,
  onEvent: (event: DownloadEvent) => void,
): Promise<void> {
  const unlisten = await listen('updater:download', onEvent)
  try {
    await invoke('plugin:updater|download_and_install', { version })
  } finally {
    unlisten()
  }
}
