// Reaching every screen the program has, in the real window, for the checks and screenshots that
// look at all of them: the beta notice and sign-in of a first start, the frame's destinations,
// Preferences with each of its sections, Help, in either theme and any locale.
import fsp from 'node:fs/promises'
import path from 'node:path'
import { PATIENCE_MS } from './harness.mjs'

export const DESTINATIONS = [
  'live',
  'schedule',
  'roasts',
  'inventory',
  'green-beans',
  'profiles',
  'cuppings',
  'buy-green',
]
export const PREFERENCE_SECTIONS = [
  'appearance',
  'units',
  'chart',
  'roasting',
  'machines',
  'team',
  'cloud',
  'audit',
  'hardware',
  'data',
  'about',
]
const BACKGROUND = { dark: 'rgb(12, 12, 12)', light: 'rgb(250, 250, 250)' }

/**
 * The page's expression for the elements matching `selector` that are shown: a list screen stays
 * in the document between its visits, hidden from sight and from assistive technology.
 */
export const shownAll = (selector) =>
  `[...document.querySelectorAll(${JSON.stringify(selector)})].filter((e) => !e.closest('[aria-hidden="true"]'))`

export function inPage(app, body, ...args) {
  return app.driver.executeScript(`const e2e = window.__BROVIKA_E2E__; ${body}`, ...args)
}

/** Waits until the page's script `body` answers true. */
export async function until(app, what, body, ...args) {
  let last
  try {
    await app.driver.wait(async () => {
      last = await inPage(app, body, ...args)
      return last === true
    }, PATIENCE_MS)
  } catch (e) {
    throw await app.explained(`${what}; last seen: ${JSON.stringify(last)}`, e)
  }
}

/** Two frames later: what a change asked for has been laid out and painted. */
export function painted(app) {
  return app.driver.executeScript(
    'return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => r(null))))',
  )
}

/** Whether an overlay (dialog, menu) is running its opening or closing transition. */
const SETTLED = `return !document.querySelector(
  '.dialog-transition-enter-active, .dialog-transition-leave-active,' +
  ' .fade-transition-enter-active, .fade-transition-leave-active')`

// A theme change fades colours over a fraction of a second, and a menu or a dialog opened from a
// control slides in by script: what is measured or shot must be the end state. Endless
// animations (a spinner) never end.
const NO_TRANSITION = `return document.getAnimations().every((a) => a.playState !== 'running' ||
  (a.effect && a.effect.getComputedTiming().endTime === Infinity))`

export async function settled(app) {
  await until(app, 'transitions end', SETTLED)
  await until(app, 'animations end', NO_TRANSITION)
  await painted(app)
}

export async function setTheme(app, theme) {
  await inPage(app, 'return e2e.useThemeMode().setMode(arguments[0]).then(() => null)', theme)
  await until(
    app,
    `the ${theme} background`,
    "return getComputedStyle(document.querySelector('.v-application')).backgroundColor === arguments[0]",
    BACKGROUND[theme],
  )
  await settled(app)
}

export async function setLocale(app, locale) {
  await inPage(app, 'return e2e.setLocale(arguments[0]).then(() => null)', locale)
  await until(
    app,
    `the page in ${locale}`,
    'return document.documentElement.lang === arguments[0]',
    locale,
  )
  await painted(app)
}

/** From a first start's beta notice to the application frame, offline. */
export async function enterOffline(app) {
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
}

/**
 * Picks `title` from the Vuetify select under `css`, as a user does with the mouse: the item is
 * clicked once its menu has stopped sliding in, and the menu is gone before this returns.
 */
export async function choose(app, css, title) {
  await inPage(
    app,
    "document.querySelector(arguments[0])?.scrollIntoView({ block: 'center' })",
    css,
  )
  await app.click(`${css} .v-field`)
  await until(
    app,
    `a choice "${title}"`,
    `const item = [...document.querySelectorAll('.v-overlay--active .v-list-item')]
       .find((e) => e.querySelector('.v-list-item-title')?.textContent.trim() === arguments[0])
     document.querySelector('[data-e2e=choice]')?.removeAttribute('data-e2e')
     item?.setAttribute('data-e2e', 'choice')
     return !!item`,
    title,
  )
  await app.click('.v-overlay--active .v-list-item[data-e2e=choice]')
  await until(
    app,
    'the menu closes',
    "return !document.querySelector('.v-menu > .v-overlay__content')",
  )
}

export async function goTo(app, destination) {
  await app.click(`[data-nav="${destination}"]`)
  await until(
    app,
    `${destination} is the active destination`,
    `return document.querySelector('[data-nav="${destination}"]').getAttribute('aria-current') === 'page'`,
  )
  await settled(app)
}

export async function openPreferences(app, section) {
  if (!(await inPage(app, "return !!document.querySelector('[data-test=preferences-dialog]')")))
    await app.click('[data-test=open-preferences], [aria-label="Preferences"]')
  await app.click(`[data-section=${section}]`)
  await until(
    app,
    `the ${section} pane`,
    `return !!document.querySelector('[data-pane=${section}]')`,
  )
  await settled(app)
}

export async function closeDialog(app, testId) {
  await app.click(`[data-test=${testId}-close]`)
  await until(
    app,
    `${testId} closes`,
    `return document.querySelector('[data-test=${testId}-dialog]') === null`,
  )
  await settled(app)
}

export async function openHelp(app) {
  await app.click('[data-test=open-help], [aria-label="Help & Guide"]')
  await app.shown('[data-test=help-topic-title]')
  await settled(app)
}

/** The window's page as a PNG in `dir`. */
export async function screenshot(app, dir, name) {
  await fsp.mkdir(dir, { recursive: true })
  const file = path.join(dir, `${name}.png`)
  await fsp.writeFile(file, await app.driver.takeScreenshot(), 'base64')
  return file
}
