#!/usr/bin/env node
// Screenshots for a person to look at: the beta notice, sign-in, Preferences (three sections) and
// the hardware pane, in the light and dark themes, in en-GB, de-DE and ja-JP (the page's language;
// the system locale stays as it is). Each locale starts the program on a fresh data folder.
//
//   node e2e/support/shots.mjs [folder]      default: ./shots; BROVIKA_BINARY as for the tests
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from './harness.mjs'
import {
  closeDialog,
  openPreferences,
  screenshot,
  setLocale,
  setTheme,
  settled,
} from './screens.mjs'

const LOCALES = ['en-GB', 'de-DE', 'ja-JP']
const THEMES = ['light', 'dark']
const SECTIONS = ['appearance', 'roasting', 'data', 'hardware']

const folder = path.resolve(process.argv[2] ?? 'shots')
const worker = await startWorker()
const written = []
try {
  for (const locale of LOCALES) {
    const dir = await makeRunDir()
    const app = await openApp(worker, dir)
    try {
      const shoot = async (name) => {
        for (const theme of THEMES) {
          await setTheme(app, theme)
          written.push(await screenshot(app, folder, `${locale}-${name}-${theme}`))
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
    } finally {
      await app.dispose()
      await removeRunDir(dir)
    }
  }
} finally {
  await worker.stop()
}
console.log(`${written.length} screenshots in ${folder}`)
