// The first screens in the real window: sign-in, the offline path, the frame's navigation, the
// theme and the locale, and what of them survives a restart.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { makeRunDir, PATIENCE_MS, startWorker, withApp } from '../support/harness.mjs'
import { settled } from '../support/screens.mjs'
import { startStubTenant } from '../support/stub-tenant.mjs'

// en-GB texts of the header, per destination: [rail id, title, subtitle]
const DESTINATIONS = [
  ['live', 'Live Roast', null],
  ['schedule', 'Schedule', "Today's planned and active roasts"],
  ['roasts', 'Roasts', 'Completed run archive'],
  ['inventory', 'Inventory', 'Green coffee bags on hand'],
  ['green-beans', 'Green Beans', 'Bean variety catalogue'],
  ['profiles', 'Coffee Profiles', 'Saved roast templates for next time'],
  ['cuppings', 'Cuppings', 'Tasting evaluations across every coffee'],
  ['buy-green', 'Buy Green', 'Live green coffee marketplace on Kalvetra'],
]
const GERMAN = { scheduleTitle: 'Röstplan', roasts: 'Röstungen' }
const BACKGROUND = { dark: 'rgb(12, 12, 12)', light: 'rgb(250, 250, 250)' }

/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function screenshot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await fsp.writeFile(path.join(dir, `${name}.png`), await app.driver.takeScreenshot(), 'base64')
}

function background(app) {
  return app.driver.executeScript(
    "return getComputedStyle(document.querySelector('.v-application')).backgroundColor",
  )
}

// Which of the application's frame and the Schedule screen the page has asked for code of so
// far: Vite links each code file a dynamic import brings, named after its first module.
async function frameCodeLoaded(app) {
  const files = await app.driver.executeScript(
    "return [...document.querySelectorAll('link')].map((l) => l.href.split('/').pop())",
  )
  const names = files.map((file) => file.split('-')[0])
  return ['AppShell', 'ScheduleView'].filter((name) => names.includes(name))
}

async function waitForBackground(app, expected) {
  await app.driver
    .wait(async () => (await background(app)) === expected, PATIENCE_MS)
    .catch(async () => {
      assert.fail(`the background is ${await background(app)}, not ${expected}`)
    })
}

function inPage(app, body, ...args) {
  return app.driver.executeScript(`const e2e = window.__BROVIKA_E2E__; ${body}`, ...args)
}

async function subtitleShown(app) {
  return app.driver.executeScript(
    "const el = document.querySelector('[data-test=page-subtitle]'); return el ? el.textContent.trim() : null",
  )
}

describe('the first screens', () => {
  let worker
  let tenant
  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant()
  })
  after(async () => {
    await tenant?.close()
    await worker?.stop()
  })

  test('sign-in, offline, every destination, both themes; a restart keeps destination and theme', async (t) => {
    const dir = await makeRunDir(t)
    const first = await withApp(worker, dir, async (app) => {
      await app.shown('[data-test=sign-in]')
      await app.shown('[data-test=beta-cta]')
      await screenshot(app, 'beta-notice')
      await app.confirmBetaNotice()
      await screenshot(app, 'sign-in')
      await settled(app)
      // The sign-in screen carries neither the application's frame nor a destination's screen.
      assert.deepEqual(await frameCodeLoaded(app), [])
      await app.click('[data-test=use-offline]')
      await app.shown('[data-test=page-title]', 'Schedule')
      assert.deepEqual(await frameCodeLoaded(app), ['AppShell', 'ScheduleView'])
      await app.shown('[data-test=connection-pill]', 'Offline mode')

      for (const [id, title, subtitle] of DESTINATIONS) {
        await app.click(`[data-nav="${id}"]`)
        await app.shown('[data-test=page-title]', title)
        assert.equal(await subtitleShown(app), subtitle, `subtitle of ${id}`)
      }
      await app.click('[data-nav="roasts"]')
      await app.shown('[data-test=page-title]', 'Roasts')

      // no stored mode: "auto", and Xvfb asks for no colour scheme, so the light one applies
      await inPage(app, "return e2e.useThemeMode().setMode('dark')")
      await waitForBackground(app, BACKGROUND.dark)
      await screenshot(app, 'shell-dark')
      await inPage(app, "return e2e.useThemeMode().setMode('light')")
      await waitForBackground(app, BACKGROUND.light)
      await screenshot(app, 'shell-light')
    })
    assert.equal(first.status, 0, first.log)

    const second = await withApp(worker, dir, async (app) => {
      await app.shown('[data-test=page-title]', 'Roasts')
      await waitForBackground(app, BACKGROUND.light)
    })
    assert.equal(second.status, 0, second.log)
  })

  test('a connection string reaches the application with the tenant in the connection pill', async (t) => {
    const dir = await makeRunDir(t)
    const result = await withApp(worker, dir, async (app) => {
      await app.shown('[data-test=sign-in]')
      await app.confirmBetaNotice()
      const css = '[data-test=connection-string] input'
      await app.typeInto(css, 'kalvetra:')
      const field = await app.driver.findElement({ css })
      assert.equal(await app.driver.findElement({ css: '[data-test=connect]' }).isEnabled(), false)
      await field.sendKeys('//nobody@')
      await app.click('[data-test=connect]')
      await app.shown('[data-test=connect-error]')

      // the field keeps the failed text for correction; the user types over all of it
      await app.typeInto(css, tenant.connectionString())
      await app.click('[data-test=connect]')
      await app.shown('[data-test=page-title]', 'Schedule')
      await app.shown('[data-test=connection-pill]', tenant.fixtures.tenant.name)
      await screenshot(app, 'connected')
    })
    assert.equal(result.status, 0, result.log)
  })

  test('the locale setting changes the texts, now and after a restart', async (t) => {
    const dir = await makeRunDir(t)
    const first = await withApp(worker, dir, async (app) => {
      await app.confirmBetaNotice()
      await app.click('[data-test=use-offline]')
      await app.shown('[data-test=page-title]', 'Schedule')
      await inPage(app, "return e2e.setLocale('de-DE').then(() => null)")
      await app.shown('[data-test=page-title]', GERMAN.scheduleTitle)
      await app.shown('[data-nav="roasts"]', GERMAN.roasts)
      assert.equal(await app.driver.executeScript('return document.documentElement.lang'), 'de-DE')
      await screenshot(app, 'shell-de')
    })
    assert.equal(first.status, 0, first.log)
    const second = await withApp(worker, dir, async (app) => {
      await app.shown('[data-test=page-title]', GERMAN.scheduleTitle)
    })
    assert.equal(second.status, 0, second.log)
  })
})
