// What a newcomer meets in the real window: the beta notice holds the keyboard and gives it to the
// sign-in field, Preferences keeps one size and place whatever its section, and the icons come as
// inline SVG with no icon font loaded.
import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { Key } from 'selenium-webdriver'
import { sharedApp } from '../support/harness.mjs'
import {
  inPage,
  openPreferences,
  painted,
  PREFERENCE_SECTIONS,
  settled,
  until,
} from '../support/screens.mjs'

// Where the focus is: inside the beta notice, the connection-string field, or something else.
const FOCUS = `return (() => {
  const a = document.activeElement;
  if (a?.closest('[data-test=beta-dialog]')) return 'notice';
  if (a?.closest('[data-test=connection-string]')) return 'field';
  return a ? a.tagName.toLowerCase() + (a.className ? '.' + String(a.className).split(' ')[0] : '') : null
})()`
const focusIs = (where) => `${FOCUS} === '${where}'`

const FIELD_VALUE = "return document.querySelector('[data-test=connection-string] input').value"

describe('a first start', () => {
  const shared = sharedApp()

  test('the beta notice holds the keyboard, then gives it to the connection-string field', async () => {
    const { app } = shared
    await app.shown('[data-test=beta-cta]')
    await until(app, 'the focus moves into the notice', focusIs('notice'))
    const keys = (...k) =>
      app.driver
        .actions()
        .sendKeys(...k)
        .perform()

    // Tab and Shift+Tab go round inside the notice
    for (const key of [Key.TAB, Key.TAB, Key.chord(Key.SHIFT, Key.TAB), Key.TAB]) {
      await keys(key)
      await painted(app)
      assert.equal(await inPage(app, FOCUS), 'notice', 'Tab left the notice')
    }
    // the field behind can be neither focused nor typed into
    await inPage(app, "document.querySelector('[data-test=connection-string] input').focus()")
    assert.equal(await inPage(app, FOCUS), 'notice', 'the field behind took the focus')
    await keys('kalvetra://typed-behind')
    assert.equal(await inPage(app, FIELD_VALUE), '')

    // Enter is the notice's: it confirms, and nothing behind is submitted
    await keys(Key.ENTER)
    await until(
      app,
      'the notice closes',
      "return document.querySelector('[data-test=beta-dialog]') === null",
    )
    await until(app, 'the field has the focus', focusIs('field'))
    await keys('kalvetra://')
    assert.equal(await inPage(app, FIELD_VALUE), 'kalvetra://')
    assert.equal(
      await inPage(app, "return !!document.querySelector('[data-test=connect-error]')"),
      false,
    )
    assert.deepEqual(await app.invoke('settings_get', { key: 'beta.disclaimer_acknowledged' }), {
      ok: true,
      value: '1',
    })
  })

  // Each test below stands on its own even when the one before failed half-way.
  async function intoTheFrame(app) {
    if (await inPage(app, "return !!document.querySelector('[data-test=beta-cta]')"))
      await app.confirmBetaNotice()
    if (await inPage(app, "return !!document.querySelector('[data-test=use-offline]')"))
      await app.click('[data-test=use-offline]')
    await app.shown('[data-test=page-title]')
  }

  test('Preferences keeps one size and place for every section', async () => {
    const { app } = shared
    await intoTheFrame(app)
    const boxes = new Map()
    for (const section of PREFERENCE_SECTIONS) {
      await openPreferences(app, section)
      if (section === 'hardware') await app.shown('[data-test=hardware-pane]')
      await settled(app)
      boxes.set(
        section,
        await inPage(
          app,
          `const box = (css) => { const r = document.querySelector(css).getBoundingClientRect();
             return [r.left, r.top, r.width, r.height].map(Math.round).join(' ') };
           return { dialog: box('[data-test=preferences-dialog]'), list: box('[data-test=preferences-dialog] nav') }`,
        ),
      )
    }
    const first = boxes.get(PREFERENCE_SECTIONS[0])
    for (const [section, box] of boxes)
      assert.deepEqual(box, first, `${section}: the dialog or its list moved or changed size`)
  })

  test('icons are inline SVG paths and no icon font is loaded', async () => {
    const { app } = shared
    await intoTheFrame(app)
    const icons = await inPage(
      app,
      `return [...document.querySelectorAll('.v-icon')].map((i) => i.querySelector('svg path')?.getAttribute('d') ?? '')`,
    )
    assert.ok(icons.length > 10, `only ${icons.length} icons on the page`)
    assert.deepEqual(
      icons.filter((d) => !d.startsWith('M')),
      [],
      'icons without a path',
    )
    const fonts = await inPage(
      app,
      `return [...document.fonts].map((f) => f.family)
         .concat(performance.getEntriesByType('resource').map((r) => r.name).filter((n) => /\\.(woff2?|ttf|eot)$/.test(n)))`,
    )
    assert.deepEqual(
      fonts.filter((f) => /material|woff|ttf|eot/i.test(f)),
      [],
    )
  })
})
