import assert from 'node:assert/strict'
import { after, before, beforeEach, describe, test } from 'node:test'
import { By } from 'selenium-webdriver'
import { APP_URL, makeRunDir, openApp, removeRunDir, startWorker } from '../support/harness.mjs'

// One program for the whole file; every test starts from a freshly loaded page.
describe('the command bridge as the page sees it', () => {
  let worker
  let app
  let dir
  before(async () => {
    worker = await startWorker()
    dir = await makeRunDir()
    app = await openApp(worker, dir)
  })
  after(async () => {
    await app?.dispose()
    await worker?.stop()
    if (dir) await removeRunDir(dir)
  })
  beforeEach(() => app.driver.get(APP_URL))

  test('a setting written through the bridge comes back from settings_all and shows in the page', async () => {
    // Quotes, backslashes, markup and characters outside the BMP must survive both directions.
    const key = 'e2e.roaster "name"'
    const value = 'Röstmeister \\ "Ø" <b>🌱</b>'
    await app.driver.executeScript(
      `const [key, value] = arguments;
       const bridge = window.__BROVIKA__;
       return bridge.invoke('settings_set', { key, value })
         .then(() => bridge.invoke('settings_all'))
         .then((all) => {
           const out = document.createElement('output');
           out.id = 'e2e-setting';
           out.textContent = typeof all[key] === 'string' ? all[key] : 'missing: ' + JSON.stringify(all);
           document.body.append(out);
         });`,
      key,
      value,
    )
    assert.equal(await app.driver.findElement(By.id('e2e-setting')).getText(), value)
  })

  test('names that are not commands are refused by name, exactly as sent', async () => {
    for (const name of ['nope', 'Settings_set', 'settings_set ']) {
      assert.deepEqual(await app.invoke(name, { key: 'a', value: 'b' }), {
        ok: false,
        error: `Command ${name} not found`,
      })
    }
  })

  test('the shell answers its own plugin commands', async () => {
    assert.deepEqual(await app.invoke('plugin:app|version'), { ok: true, value: '1.1.40' })
  })

  test('a message posted without the invoke key is refused and runs no handler', async () => {
    const outcome = await app.driver.executeScript(
      `return window.webkit.messageHandlers.ipc
         .postMessage({ cmd: 'settings_set', args: { key: 'k', value: 'v' } })
         .then((v) => 'resolved with ' + JSON.stringify(v), (e) => 'rejected: ' + (e && e.message));`,
    )
    assert.match(outcome, /^rejected: /)
    assert.deepEqual(await app.invoke('settings_get', { key: 'k' }), { ok: true, value: null })
  })
})
