#!/usr/bin/env node
// Screenshots for a person to look at: the beta notice, sign-in, Preferences (three sections),
// the hardware pane and the cockpit with a roast under way (its window at 1024 x 700 and at
// 1920 x 1080), in the light and dark themes, in en-GB, de-DE and ja-JP (the page's language; the
// system locale stays as it is). Each locale starts the program on a fresh data folder.
//
//   node e2e/support/shots.mjs [folder]      default: ./shots; BROVIKA_BINARY as for the tests
import fsp from 'node:fs/promises'
import path from 'node:path'
import { roastUnderWay, sizeWindow } from './cockpit.mjs'
import { makeRunDir, openApp, removeRunDir, startWorker } from './harness.mjs'
import { closeDialog, openPreferences, setLocale, setTheme, settled } from './screens.mjs'
import { captureScreen, crop, windowArea, writePng } from './xshot.mjs'

const LOCALES = ['en-GB', 'de-DE', 'ja-JP']
const THEMES = ['light', 'dark']
const SECTIONS = ['appearance', 'roasting', 'data', 'hardware']

const folder = path.resolve(process.argv[2] ?? 'shots')
// room for the largest window shot
const worker = await startWorker({ screen: '1920x1080' })
const COCKPIT_SIZES = [
  [1024, 700],
  [1920, 1080],
]

// The X display's own pixels (window frame and menu bar included), not WebKit's snapshot, which
// can wait for ever on a view that does not repaint; `area` crops them to a window.
async function screenshot(name, area) {
  await fsp.mkdir(folder, { recursive: true })
  const file = path.join(folder, `${name}.png`)
  const screen = await captureScreen(worker.display)
  await writePng(file, area ? crop(screen, area) : screen)
  return file
}

const written = []
try {
  for (const locale of LOCALES) {
    const dir = await makeRunDir()
    const app = await openApp(worker, dir)
    try {
      const shoot = async (name, area) => {
        for (const theme of THEMES) {
          await setTheme(app, theme)
          written.push(await screenshot(`${locale}-${name}-${theme}`, area))
          console.log(written.at(-1))
        }
      }
      await app.shown('[data-test=beta-cta]')
      await setLocale(app, locale)
      await shoot('beta-notice')
      await app.confirmBetaNotice()
      await settled(app)
      await shoot('sign-in')
      await app.click('[data-test=use-offline]')
      await app.shown('[data-test=page-title]')
      for (const section of SECTIONS) {
        await openPreferences(app, section)
        if (section === 'hardware') await app.shown('[data-test=hardware-pane]')
        await shoot(section === 'hardware' ? 'hardware-pane' : `preferences-${section}`)
      }
      await closeDialog(app, 'preferences')
      // DRY and FC 35 s apart: their names at the chart's top must not run together.
      await roastUnderWay(app, { events: { dryEnd: 250, firstCrackStart: 285 }, until: 330 })
      for (const [width, height] of COCKPIT_SIZES) {
        await sizeWindow(worker, app, width, height)
        const area = await windowArea(worker.display, await app.pid(), '^Brovika$')
        await shoot(`cockpit-${width}x${height}`, area)
      }
    } finally {
      await app.dispose()
      await removeRunDir(dir)
    }
  }
} finally {
  await worker.stop()
}
console.log(`${written.length} screenshots in ${folder}`)
