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

const reasonText = (reason: unknown) => (reason instanceof Error ? reason.message : String(reason))

/**
 * Resolves once printing has ended: null when it went through (or was cancelled), else why it
 * failed. A failed shell print still falls back to the page's own print, which in the shell's
 * web view may do nothing at all, so the failure is reported either way.
 */
export async function printPage(setup: PageSetup = {}): Promise<string | null> {
  let failure: string | null = null
  if (isInsideShell()) {
    try {
      await invoke('print_page', setup)
      return null
    } catch (reason) {
      console.warn('[print] native print_page failed, falling back', reason)
      failure = reasonText(reason)
    }
  }
  try {
    window.print()
  } catch (reason) {
    console.warn('[print] window.print failed', reason)
    failure ??= reasonText(reason)
  }
  return failure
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
 * by; the class goes one frame after printing has ended, also after a failure. Answers as
 * printPage does.
 */
export async function printWithClass(
  name: PrintClass,
  setup: PageSetup = {},
): Promise<string | null> {
  document.body.classList.add(name)
  try {
    await nextFrame()
    const failure = await printPage(setup)
    await nextFrame()
    return failure
  } finally {
    document.body.classList.remove(name)
  }
}
