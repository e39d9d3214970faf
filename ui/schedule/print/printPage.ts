// Printing through the shell's print_page, which sets the paper up itself: WebKitGTK ignores the
// page size of the print style sheet. The page's own print stands in outside the shell.
import { invoke, isInsideShell } from '../../bridge'

/** The paper of one print; absent sizes leave the printer's own. */
export interface PageSetup {
  widthMm?: number
  heightMm?: number
  /** Top, right, bottom, left. */
  marginsMm?: [number, number, number, number]
}

export type PrintClass = 'printing-job-card' | 'printing-weigh-sheet' | 'printing-weigh-labels'

export const A4_SHEET: PageSetup = { widthMm: 210, heightMm: 297, marginsMm: [14, 12, 14, 12] }
export const NO_MARGINS: PageSetup = { marginsMm: [0, 0, 0, 0] }

/** Resolves once printing has ended, whatever its outcome; failures are only logged. */
export async function printPage(setup: PageSetup = {}): Promise<void> {
  if (isInsideShell()) {
    try {
      await invoke('print_page', setup)
      return
    } catch (reason) {
      console.warn('[print] native print_page failed, falling back', reason)
    }
  }
  try {
    window.print()
  } catch (reason) {
    console.warn('[print] window.print failed', reason)
  }
}

function nextFrame(): Promise<void> {
  return new Promise((resolve) => {
    requestAnimationFrame(() => {
      resolve()
    })
  })
}

/**
 * Prints with the body carrying the class that the print style sheet shows the chosen content
 * by; the class goes one frame after printing has ended, also after a failure.
 */
export async function printWithClass(name: PrintClass, setup: PageSetup = {}): Promise<void> {
  document.body.classList.add(name)
  try {
    await nextFrame()
    await printPage(setup)
    await nextFrame()
  } finally {
    document.body.classList.remove(name)
  }
}
