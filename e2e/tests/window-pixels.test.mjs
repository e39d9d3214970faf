// The window as a person sees it: its pixels read from the X server (xwd), not WebKit's own
// snapshot, which shows the page even when the window does not.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import {
  makeRunDir,
  openApp,
  PATIENCE_MS,
  startWorker,
  waitFor,
  withApp,
} from '../support/harness.mjs'
import { captureScreen, colours, crop, luminance, windowArea, writePng } from '../support/xshot.mjs'

/** The window's menu bar and web view on the screen, from the window and the page's height. */
async function parts(worker, app) {
  const window = await windowArea(worker.display, await app.pid(), '^Brovika$')
  const viewHeight = await app.driver.executeScript('return window.innerHeight')
  const menuHeight = window.height - viewHeight
  assert.ok(menuHeight > 0, `no menu bar above a view of ${viewHeight} px in ${window.height} px`)
  return {
    window,
    menu: { ...window, height: menuHeight },
    view: { ...window, y: window.y + menuHeight, height: viewHeight },
  }
}

/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function keep(name, screen, area) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await writePng(path.join(dir, `${name}.png`), crop(screen, area))
}

// A painted page has text and edges in many colours; a window that never painted its view holds
// one colour there (white, or the window's grey).
function painted(image) {
  const found = colours(image)
  return found.length >= 16 && found[0].share < 0.95
}

/** The screen once the window's view shows a painted page. */
async function paintedScreen(worker, view) {
  let screen
  await waitFor('the window to show the page', PATIENCE_MS, async () => {
    screen = await captureScreen(worker.display)
    return painted(crop(screen, view))
  }).catch((e) => {
    const top = colours(crop(screen, view)).slice(0, 3)
    throw new Error(`${e.message}; the view shows ${JSON.stringify(top)}`)
  })
  return screen
}

function same(a, b) {
  return a.width === b.width && a.height === b.height && a.rgb.equals(b.rgb)
}

describe('under ja_JP with the XIM input method and no XIM server', () => {
  let worker
  before(async () => {
    // GTK takes XIM by default under ja, zh, ko and th locales; GTK_IM_MODULE makes it sure.
    worker = await startWorker({
      env: { LANG: 'ja_JP.UTF-8', LC_ALL: 'ja_JP.UTF-8', GTK_IM_MODULE: 'xim' },
    })
  })
  after(() => worker?.stop())

  test('the window paints the page, and keeps painting while a text field has focus', async (t) => {
    const dir = await makeRunDir(t)
    const result = await withApp(worker, dir, async (app) => {
      // the sign-in screen puts the focus into its connection-string field
      await app.shown('[data-test=connection-string] input')
      const { view } = await parts(worker, app)
      let screen = await paintedScreen(worker, view)
      await keep('ja-JP-xim-beta-notice', screen, view)

      await app.confirmBetaNotice()
      await app.click('[data-test=connection-string] input')
      const before = crop(await captureScreen(worker.display), view)
      await app.driver
        .findElement({ css: '[data-test=connection-string] input' })
        .sendKeys('kalvetra:')
      // the screen keeps up with the page while the field has focus: typing changes it
      await waitFor('the typed text to show in the window', PATIENCE_MS, async () => {
        screen = await captureScreen(worker.display)
        return !same(crop(screen, view), before)
      })
      assert.ok(painted(crop(screen, view)))
      await keep('ja-JP-xim-sign-in', screen, view)
    })
    assert.equal(result.status, 0, result.log)
  })
})

describe("the window's menu bar in the page's theme", () => {
  let worker
  before(async () => {
    worker = await startWorker()
  })
  after(() => worker?.stop())

  const setMode = (app, mode) =>
    app.driver.executeScript(
      'return window.__BROVIKA_E2E__.useThemeMode().setMode(arguments[0]).then(() => null)',
      mode,
    )

  // The menu bar's own background: its commonest colour.
  async function menuBar(app) {
    const { menu } = await parts(worker, app)
    const screen = await captureScreen(worker.display)
    return { colour: colours(crop(screen, menu))[0].colour }
  }

  // The window with its page painted, for a person to look at.
  async function keepWindow(app, name) {
    const { window, view } = await parts(worker, app)
    await keep(name, await paintedScreen(worker, view), window)
  }

  async function waitForMenuBar(app, shade) {
    let last
    await waitFor(`a ${shade} menu bar`, PATIENCE_MS, async () => {
      last = await menuBar(app)
      const l = luminance(last.colour)
      return shade === 'dark' ? l < 0.1 : l > 0.6
    }).catch((e) => {
      throw new Error(`${e.message}; it is ${last?.colour}`)
    })
  }

  test('dark and light follow the page; auto is the desktop’s; a restart starts in the stored one', async (t) => {
    const dir = await makeRunDir(t)
    const first = await withApp(worker, dir, async (app) => {
      await app.confirmBetaNotice()
      await app.click('[data-test=use-offline]')
      await app.shown('[data-test=page-title]')
      // no stored mode: "auto", and Xvfb's desktop asks for no dark theme
      await waitForMenuBar(app, 'light')
      await setMode(app, 'dark')
      await waitForMenuBar(app, 'dark')
      await keepWindow(app, 'window-dark')
      for (const [mode, bar] of [
        ['light', 'light'],
        ['dark', 'dark'],
        ['auto', 'light'],
      ]) {
        await setMode(app, mode)
        await waitForMenuBar(app, bar)
      }
      await keepWindow(app, 'window-auto-light')
      await setMode(app, 'dark')
      await waitForMenuBar(app, 'dark')
    })
    assert.equal(first.status, 0, first.log)

    // the page applies its stored mode without writing it: the program reads it at start
    const app = await openApp(worker, dir)
    try {
      await waitForMenuBar(app, 'dark')
    } finally {
      assert.equal(await app.close(), 0, await app.log())
    }
  })
})
