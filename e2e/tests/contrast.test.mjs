// Contrast of every screen the program has, in both themes, measured in the rendered page (the
// roast detail and the cockpit with a roast under way, its DROP dialog included): each
// visible text against its background at WCAG AA, icons and field outlines at 3:1. Fails naming
// each element and its ratio, and writes the whole report (BROVIKA_E2E_REPORTS, else the temp
// folder) for a person to read.
import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import fsp from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'
import { roastUnderWay, sizeWindow } from '../support/cockpit.mjs'
import { roastRecord } from '../support/roast-record.mjs'
import {
  controlLook,
  describeItem,
  failures,
  measureContrast,
  report,
} from '../support/contrast.mjs'
import {
  closeDialog,
  DESTINATIONS,
  enterOffline,
  goTo,
  inPage,
  openHelp,
  openPreferences,
  PREFERENCE_SECTIONS,
  setTheme,
  settled,
  until,
} from '../support/screens.mjs'

const THEMES = ['light', 'dark']

describe('contrast', () => {
  const shared = sharedApp()
  const items = []

  async function measureBoth(name) {
    for (const theme of THEMES) {
      await setTheme(shared.app, theme)
      items.push(...(await measureContrast(shared.app, `${name} (${theme})`)))
    }
  }

  test('every screen in both themes meets AA; a disabled button never stands out more than its enabled self', async (t) => {
    const { app } = shared
    await app.shown('[data-test=beta-cta]')
    await measureBoth('beta notice')
    await app.confirmBetaNotice()
    await settled(app)
    await measureBoth('sign-in')

    // The connect button, disabled while the field is empty, enabled once it holds a link.
    const looks = {}
    for (const theme of THEMES) {
      await setTheme(app, theme)
      looks[theme] = { disabled: await controlLook(app, '[data-test=connect]') }
    }
    await app.driver
      .findElement({ css: '[data-test=connection-string] input' })
      .sendKeys('kalvetra://x')
    await app.driver.wait(() => app.driver.findElement({ css: '[data-test=connect]' }).isEnabled())
    for (const theme of THEMES) {
      await setTheme(app, theme)
      looks[theme].enabled = await controlLook(app, '[data-test=connect]')
    }

    await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
    for (const destination of DESTINATIONS) {
      await app.click(`[data-nav="${destination}"]`)
      await settled(app)
      await measureBoth(`destination ${destination}`)
    }
    for (const section of PREFERENCE_SECTIONS) {
      await openPreferences(app, section)
      if (section === 'hardware') await app.shown('[data-test=hardware-pane]')
      await measureBoth(`Preferences ${section}`)
    }
    await closeDialog(app, 'preferences')
    await openHelp(app)
    await measureBoth('Help')
    await closeDialog(app, 'help')

    // A stored roast's detail: its events, figures and chart.
    const uuid = randomUUID()
    await app.call('roasts_insert', {
      localUuid: uuid,
      payloadJson: JSON.stringify(roastRecord(uuid, '12', 'B-1', 0)),
    })
    await goTo(app, 'roasts')
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')
    await settled(app)
    await measureBoth('roast detail')
    await app.click('[data-test=roast-detail-close]')
    await until(
      app,
      'the detail closes',
      "return !document.querySelector('[data-test=roast-detail]')",
    )
    await settled(app)

    // The cockpit with samples, readouts in the line colours and every event button's state,
    // then the DROP dialog it opens.
    await roastUnderWay(app, { events: { dryEnd: 250, firstCrackStart: 285 }, until: 330 })
    await measureBoth('cockpit with a roast under way')
    await sizeWindow(shared.worker, app, 1024, 700)
    await measureBoth('cockpit with a roast under way, 1024 x 700')
    await inPage(app, "e2e.useRoastSession().recordEvent('drop')")
    await app.shown('[data-test=drop-dialog-card]')
    await settled(app)
    await until(
      app,
      'the roasted weight focused',
      "return document.activeElement?.tagName === 'INPUT'",
    )
    await measureBoth('DROP dialog')

    const dir = process.env.BROVIKA_E2E_REPORTS || os.tmpdir()
    await fsp.mkdir(dir, { recursive: true })
    const file = path.join(dir, 'contrast-report.md')
    const buttonLines = THEMES.map(
      (theme) =>
        `- connect button (${theme}): disabled fill ${looks[theme].disabled.fill.toFixed(2)}:1, text ${looks[theme].disabled.text.toFixed(2)}:1; enabled fill ${looks[theme].enabled.fill.toFixed(2)}:1, text ${looks[theme].enabled.text.toFixed(2)}:1`,
    )
    await fsp.writeFile(file, report(items) + '\n' + buttonLines.join('\n') + '\n')
    t.diagnostic(`contrast report: ${file}`)

    const failed = failures(items)
    assert.deepEqual(failed.map(describeItem), [], `${failed.length} below AA; report: ${file}`)
    for (const theme of THEMES) {
      const { disabled, enabled } = looks[theme]
      assert.ok(
        disabled.fill <= enabled.fill && disabled.text <= enabled.text,
        `${theme}: the disabled connect button stands out more than the enabled one: ${buttonLines[THEMES.indexOf(theme)]}`,
      )
    }
  })

  test('with samples arriving, nothing on screen animates for ever', async () => {
    const { app } = shared
    // run alone, the program is still at its first start's notice
    if (await inPage(app, "return !!document.querySelector('[data-test=beta-cta]')"))
      await enterOffline(app)
    // the frame while a device delivers: the rail shows its live dot
    await inPage(
      app,
      `e2e.useAppMode().setLiveState('idle')
       for (let i = 0; i < 3; i++)
         e2e.appendLiveSample({ timestampMs: Date.now(), elapsedSeconds: 1000 + i, btC: 100,
           etC: 120, rorCPerMin: null, gasPct: null, fanPct: null, drumRpm: null, inletC: null,
           stackC: null, damperPct: null, state: 1 })`,
    )
    await app.shown('[data-test=live-dot]')
    await goTo(app, 'schedule')
    // Vuetify's field loaders sit paused until a field loads: only running ones count.
    const endless = await inPage(
      app,
      `return document.getAnimations()
         .filter((a) => a.playState === 'running' && a.effect?.getComputedTiming().endTime === Infinity)
         .map((a) => a.effect.target?.className || a.animationName || 'animation')`,
    )
    assert.deepEqual(endless, [])
  })

  test('the machine moving its controls during a roast starts no transition', async () => {
    const { app } = shared
    if (await inPage(app, "return !!document.querySelector('[data-test=beta-cta]')"))
      await enterOffline(app)
    await roastUnderWay(app, { events: { dryEnd: 250 }, until: 300 })
    // 20 readings a second for two seconds, gas and fan moving as a machine moves them; each
    // glide the readouts start would keep the view repainting while the feed lasts
    const running = await inPage(
      app,
      `return new Promise((resolve) => {
         const seen = new Set()
         const at = Date.now() - 330000
         let k = 0
         const feed = setInterval(() => {
           const t = 300 + k++ / 20
           e2e.appendLiveSample({ timestampMs: at + (t + 30) * 1000, elapsedSeconds: t + 30,
             btC: 150 + k / 20, etC: 190, rorCPerMin: null, gasPct: 50 + (k % 20),
             fanPct: 40 + (k % 15), drumRpm: 55, inletC: null, stackC: null, damperPct: null,
             state: 1 })
           for (const a of document.getAnimations())
             if (a.playState === 'running')
               seen.add(String(a.effect?.target?.className || a.animationName || 'animation'))
           if (k === 40) {
             clearInterval(feed)
             resolve([...seen])
           }
         }, 50)
       })`,
    )
    assert.deepEqual(running, [])
  })
})
