// Printing from the schedule screens: the shell prints the web view with the page setup given
// (WebKitGTK ignores the CSS page size); outside the shell, or when that fails, the web view's own
// print. A print class on the body tells the print style what to show.
import { invoke, isInsideShell } from '../bridge'

/** Millimetres; margins are top, right, bottom, left. */
export interface PageSetup {
  widthMm?: number
  heightMm?: number
  marginsMm?: [number, number, number, number]
}

export type PrintClass = 'printing-job-card' | 'printing-weigh-sheet' | 'printing-weigh-labels'

/** Prints the page; failures are logged, never thrown. */
export async function printPage(setup: PageSetup = {}): Promise<void> {
  if (isInsideShell()) {
    try {
      await invoke('print_page', { ...setup })
      return
    } catch (error) {
      console.warn('[print] native print_page failed, falling back', error)
    }
  }
  try {
    window.print()
  } catch (error) {
    console.error('[print] window.print failed', error)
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
 * Sets the print class, lets one frame render it, prints, and takes the class away one frame
 * after the print has ended, whatever its outcome.
 */
export async function printWithClass(printClass: PrintClass, setup: PageSetup = {}): Promise<void> {
  document.body.classList.add(printClass)
  await nextFrame()
  // never throws: a failed print also ends here
  await printPage(setup)
  await nextFrame()
  document.body.classList.remove(printClass)
}
