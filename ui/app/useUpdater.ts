// The signed-update offer of the update banner: checks through the shell's updater plugin,
// downloads and installs with progress, then restarts into the new version.
import { ref } from 'vue'
import { checkUpdate, downloadAndInstallUpdate, isInsideShell, relaunch } from '../bridge'
import type { DownloadEvent, UpdateOffer } from '../bridge'

export const FIRST_CHECK_MS = 5000
export const CHECK_EVERY_MS = 21_600_000
export const STATUS_HIDE_MS = 5000

export type CheckOutcome = 'available' | 'none' | 'error'

/** Percent of `downloaded` in `total`, to the nearest integer; 0 while the total is unknown. */
export function progressPercent(downloaded: number, total: number): number {
  return total > 0 ? Math.round((downloaded / total) * 100) : 0
}

/** Fresh state per caller. */
export function useUpdater() {
  const updateAvailable = ref(false)
  const updateVersion = ref<string | null>(null)
  const isInstalling = ref(false)
  const downloadProgress = ref(0)
  const dismissed = ref(false)
  let pending: UpdateOffer | null = null

  async function checkForUpdates(): Promise<CheckOutcome> {
    if (!isInsideShell()) return 'none'
    try {
      const found = await checkUpdate()
      if (!found) return 'none'
      pending = found
      updateVersion.value = found.version
      updateAvailable.value = true
      dismissed.value = false
      return 'available'
    } catch (error) {
      console.error('[updater] check failed', error)
      return 'error'
    }
  }

  async function installUpdate(): Promise<void> {
    if (!pending || isInstalling.value) return
    isInstalling.value = true
    downloadProgress.value = 0
    let total = 0
    let downloaded = 0
    const onEvent = (e: DownloadEvent) => {
      if (e.event === 'Started') {
        total = e.contentLength ?? 0
      } else if (e.event === 'Progress') {
        downloaded += e.chunkLength
        if (total > 0) downloadProgress.value = progressPercent(downloaded, total)
      } else {
        downloadProgress.value = 100
      }
    }
    try {
      await downloadAndInstallUpdate(pending.version, onEvent)
      await relaunch()
    } catch (error) {
      console.error('[updater] install failed', error)
      isInstalling.value = false
      downloadProgress.value = 0
      throw error
    }
  }

  function dismiss(): void {
    dismissed.value = true
  }

  return {
    updateAvailable,
    updateVersion,
    isInstalling,
    downloadProgress,
    dismissed,
    checkForUpdates,
    installUpdate,
    dismiss,
  }
}

/** The installer for a person to download: the Windows setup or, here, the Linux package. */
export function installerUrl(userAgent: string = navigator.userAgent): string {
  const file = /windows/i.test(userAgent) ? 'Kalvetra-setup.exe' : 'Kalvetra.deb'
  return `${__BROVIKA_UPDATE_ORIGIN__}/apps/downloads/brovika/${file}`
}
