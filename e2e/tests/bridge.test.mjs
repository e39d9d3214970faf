import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import http from 'node:http'
import { once } from 'node:events'
import path from 'node:path'
import { beforeEach, describe, test } from 'node:test'
import { APP_URL, builtVersion, PATIENCE_MS, sharedApp, waitFor } from '../support/harness.mjs'
import { installFakeLinkHandler, openedLinks } from '../support/links.mjs'
import { closeDialog, enterOffline, openPreferences, until } from '../support/screens.mjs'

/** The program's log lines so far, without the colours of their levels. */
async function logLines(app) {
  // eslint-disable-next-line no-control-regex -- the escape that starts a colour
  return (await app.log()).replace(/\x1b\[[0-9;]*m/g, '').split('\n')
}

// One program for the whole file; every test starts from a freshly loaded page.
describe('the command bridge as the page sees it', () => {
  const shared = sharedApp({ prepare: installFakeLinkHandler })
  beforeEach(() => shared.app.driver.get(APP_URL))

  test('a setting written through the bridge comes back unchanged and shows in the page', async () => {
    const { app } = shared
    // Quotes, backslashes, markup and characters outside the BMP must survive both directions.
    const key = 'e2e.roaster "name"'
    const value = 'Röstmeister \\ "Ø" <b>🌱</b>'
    const prefix = '<b>"Ø\\🌱'
    const back = await app.driver.executeScript(
      `const [key, value, prefix] = arguments;
       const bridge = window.__BROVIKA__;
       return bridge.invoke('settings_set', { key, value })
         .then(() => bridge.invoke('settings_set', { key: 'batch.prefix', value: prefix }))
         .then(() => bridge.invoke('settings_all'))
         .then((all) => [all[key], all['batch.prefix']]);`,
      key,
      value,
      prefix,
    )
    assert.deepEqual(back, [value, prefix])

    // A fresh page reads its settings through the bridge: the prefix is what Preferences shows.
    await app.driver.get(APP_URL)
    await enterOffline(app)
    await openPreferences(app, 'roasting')
    await until(
      app,
      'the prefix in Preferences',
      "return document.querySelector('[data-test=batch-prefix] input')?.value === arguments[0]",
      prefix,
    )
    await closeDialog(app, 'preferences')
  })

  test('names that are not commands are refused by name, exactly as sent', async () => {
    for (const name of ['nope', 'Settings_set', 'settings_set ']) {
      assert.deepEqual(await shared.app.invoke(name, { key: 'a', value: 'b' }), {
        ok: false,
        error: `Command ${name} not found`,
      })
    }
  })

  test('the shell answers its own plugin commands', async () => {
    assert.deepEqual(await shared.app.invoke('plugin:app|version'), {
      ok: true,
      value: builtVersion(),
    })
  })

  test('a message posted without the invoke key is refused and runs no handler', async () => {
    const outcome = await shared.app.driver.executeScript(
      `return window.webkit.messageHandlers.ipc
         .postMessage({ cmd: 'settings_set', args: { key: 'k', value: 'v' } })
         .then((v) => 'resolved with ' + JSON.stringify(v), (e) => 'rejected: ' + (e && e.message));`,
    )
    assert.match(outcome, /^rejected: /)
    assert.deepEqual(await shared.app.invoke('settings_get', { key: 'k' }), {
      ok: true,
      value: null,
    })
  })

  test("the page's console errors and warnings reach the program's log with their tag and level", async () => {
    const mark = `m${Date.now()}`
    // A loaded machine can hand the test a page whose entry module has not run yet, and what is
    // logged before the console is forwarded never reaches the log.
    await until(
      shared.app,
      'the console forwarded to the log',
      "return !String(console.error).includes('[native code]')",
    )
    await shared.app.driver.executeScript(
      `const mark = arguments[0];
       console.error('[e2e] roast save failed:', new TypeError('no bean ' + mark));
       console.warn('[e2e] auto-backup skipped', { mark });
       console.info('[e2e] shown only in the console', mark);
       console.error('[e2e] long ' + mark + ' ' + 'z'.repeat(100000));`,
      mark,
    )
    // The lines are written in the order the page logged them: once the last is there, so is
    // every one before it that is written at all.
    let ours = []
    const lines = await waitFor('the last line in the log', PATIENCE_MS, async () => {
      ours = (await logLines(shared.app)).filter((line) => line.includes(mark))
      return ours.some((line) => line.includes('[e2e] long')) && ours
    }).catch((e) => {
      throw new Error(`${e.message}; lines with the mark so far: ${JSON.stringify(ours)}`)
    })
    const page = 'kalvetra_brovika_lib::page:'
    assert.deepEqual(
      lines.map((line) => line.replace(/^\S+ +/, '')),
      [
        `ERROR ${page} [e2e] roast save failed: TypeError: no bean ${mark}`,
        `WARN ${page} [e2e] auto-backup skipped {"mark":"${mark}"}`,
        `ERROR ${page} [e2e] long ${mark} ${'z'.repeat(500 - `[e2e] long ${mark} `.length)}…`,
      ],
    )
  })

  test('a page that is not the application cannot reach a command, even through the raw handler', async () => {
    await shared.app.driver.get('about:blank')
    const outcome = await shared.app.driver.executeScript(
      `const bridge = typeof window.__BROVIKA__;
       return window.webkit.messageHandlers.ipc
         .postMessage({ cmd: 'settings_set', args: { key: 'from-blank', value: 'v' }, key: 'guess' })
         .then(() => [bridge, 'resolved'], (e) => [bridge, e.message]);`,
    )
    assert.deepEqual(outcome, [
      'undefined',
      "IPC refused: the calling page is not the application's page",
    ])
    await shared.app.driver.get(APP_URL)
    assert.deepEqual(await shared.app.invoke('settings_get', { key: 'from-blank' }), {
      ok: true,
      value: null,
    })
  })

  test('the entry page carries the policy: an injected inline script does not run', async () => {
    const ran = await shared.app.driver.executeScript(
      `const s = document.createElement('script');
       s.textContent = 'window.__e2eInline = true';
       document.head.append(s);
       return window.__e2eInline === true;`,
    )
    assert.equal(ran, false)
  })

  test('the view never leaves the application: links go to the system opener, other navigations nowhere', async () => {
    const server = http.createServer((req, res) => {
      requests.push(req.url)
      res.end('<p>outside</p>')
    })
    const requests = []
    server.listen(0, '127.0.0.1')
    await once(server, 'listening')
    const origin = `http://127.0.0.1:${server.address().port}`
    try {
      // A navigation nobody clicked (here the driver's own) is dropped, not handed on. Its load
      // never ends, so the driver does not wait for it; the program's log tells when the view
      // has dropped it.
      const drops = async () =>
        (await logLines(shared.app)).filter((line) => line.includes('dropped a navigation'))
      const before = (await drops()).length
      await shared.app.driver.manage().setTimeouts({ pageLoad: 1 })
      await assert.rejects(shared.app.driver.get(`${origin}/typed`))
      const dropped = await waitFor('the view to drop the navigation', PATIENCE_MS, async () => {
        const since = (await drops()).slice(before)
        return since.length > 0 && since
      })
      await shared.app.driver.manage().setTimeouts({ pageLoad: PATIENCE_MS })
      assert.equal(dropped.length, 1)
      assert.match(dropped[0], / WARN .*dropped a navigation.* scheme="http"$/)
      assert.equal(await shared.app.driver.getCurrentUrl(), APP_URL)

      // A followed link that the page's script leaves alone is stopped by the view and opened
      // by the system's handler.
      await shared.app.driver.executeScript(
        `const a = document.createElement('a');
         a.href = arguments[0];
         a.textContent = 'plain link';
         document.body.append(a);
         a.click();`,
        `${origin}/followed`,
      )
      await shared.app.driver.wait(
        async () => (await openedLinks(shared.dir)).includes(`${origin}/followed`),
        PATIENCE_MS,
      )
      assert.equal(await shared.app.driver.getCurrentUrl(), APP_URL)
      assert.deepEqual(requests, [])
      assert.deepEqual(await openedLinks(shared.dir), [`${origin}/followed`])
      assert.deepEqual(await shared.app.invoke('plugin:app|version'), {
        ok: true,
        value: builtVersion(),
      })
    } finally {
      server.close()
      await fsp.rm(path.join(shared.dir, 'opened.txt'), { force: true })
    }
  })

  test('clicks on new-window links to web, mail and phone addresses go to the system opener', async () => {
    const cases = [
      // [href, target, click options, intercepted]
      ['https://example.invalid/blank', '_blank', {}, true],
      ['mailto:roaster@example.invalid', '', { ctrlKey: true }, true],
      ['tel:+4930123456', '', { shiftKey: true }, true],
      ['https://example.invalid/meta', '_blank', { metaKey: true }, false],
      ['https://example.invalid/alt', '_blank', { altKey: true }, false],
      ['https://example.invalid/middle', '_blank', { button: 1 }, false],
      ['https://example.invalid/same-window', '', {}, false],
      ['app://main/index.html#elsewhere', '_blank', {}, false],
      ['ftp://example.invalid/file', '_blank', {}, false],
      ['https://example.invalid/handled', '_blank', { handledByPage: true }, false],
    ]
    const outcomes = await shared.app.driver.executeScript(
      `const outcomes = [];
       // Runs after the bridge's own listener: records its decision, then keeps every click
       // from navigating so that only the bridge could have handed a link on.
       const record = (e) => { outcomes.push(e.defaultPrevented); e.preventDefault(); };
       window.addEventListener('click', record);
       for (const [href, target, options] of arguments[0]) {
         const a = document.createElement('a');
         a.href = href;
         if (target) a.target = target;
         a.append(document.createElement('span'));
         if (options.handledByPage) a.addEventListener('click', (e) => e.preventDefault());
         document.body.append(a);
         // The click lands on the link's child, as a real click on its text would.
         a.firstChild.dispatchEvent(new MouseEvent('click', { bubbles: true, cancelable: true, button: 0, ...options }));
       }
       window.removeEventListener('click', record);
       return outcomes;`,
      cases,
    )
    const expected = cases.map(
      ([, , options, intercepted]) => intercepted || options.handledByPage === true,
    )
    assert.deepEqual(outcomes, expected)

    const wanted = cases
      .filter((c) => c[3])
      .map((c) => c[0])
      .sort()
    await shared.app.driver.wait(
      async () => (await openedLinks(shared.dir)).length >= wanted.length,
      PATIENCE_MS,
    )
    assert.deepEqual((await openedLinks(shared.dir)).sort(), wanted)
    assert.equal(await shared.app.driver.getCurrentUrl(), APP_URL)
    await fsp.rm(path.join(shared.dir, 'opened.txt'), { force: true })
  })
})
