import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { beforeEach, describe, test } from 'node:test'
import { promisify } from 'node:util'
import { APP_URL, PATIENCE_MS, sharedApp } from '../support/harness.mjs'

const run = promisify(execFile)

// Width and height from a PNG's IHDR chunk.
function pngSize(bytes) {
  assert.deepEqual(
    [...bytes.subarray(0, 8)],
    [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a],
    'PNG signature',
  )
  assert.equal(bytes.subarray(12, 16).toString('latin1'), 'IHDR')
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) }
}

// The window menu's shortcuts and the image commands, in one program.
describe('the window menu and the images it saves', () => {
  let shots
  const shared = sharedApp({
    prepare: (dir) => {
      shots = path.join(dir, 'home/Pictures/Kalvetra')
    },
  })
  beforeEach(() => shared.app.driver.get(APP_URL))

  // Records every payload of `events` in the page, for waitForEvent.
  async function listen(...events) {
    await shared.app.driver.executeScript(
      `window.__e2eEvents = [];
       for (const name of arguments[0]) {
         window.__BROVIKA__.listen(name, (payload) => window.__e2eEvents.push([name, payload]));
       }`,
      events,
    )
  }
  async function waitForEvent(name) {
    return shared.app.driver.wait(
      () =>
        shared.app.driver.executeScript(
          `return window.__e2eEvents.find((e) => e[0] === arguments[0]) ?? false`,
          name,
        ),
      PATIENCE_MS,
      `no ${name} event reached the page`,
    )
  }
  // WebDriver's key actions go straight into the web view, past the window's accelerators, so
  // the keys are typed on the X display as a user would.
  async function press(keys) {
    const env = { ...process.env, DISPLAY: shared.worker.display }
    const pid = String(await shared.app.pid())
    const { stdout } = await run(
      'xdotool',
      ['search', '--sync', '--all', '--onlyvisible', '--pid', pid, '--name', '^Brovika$'],
      { env },
    )
    const window = stdout.trim().split('\n')[0]
    await run('xdotool', ['windowfocus', '--sync', window], { env })
    await run('xdotool', ['key', '--clearmodifiers', keys], { env })
  }

  test('Ctrl+1 chooses View > Schedule and the page is told to navigate', async () => {
    await listen('menu:navigate')
    await press('ctrl+1')
    assert.deepEqual(await waitForEvent('menu:navigate'), ['menu:navigate', 'schedule'])
  })

  test('Ctrl+Shift+S writes a PNG of the window and reports its path', async () => {
    await listen('screenshot:saved', 'screenshot:error')
    const view = await shared.app.driver.executeScript(
      'return { width: Math.round(innerWidth * devicePixelRatio), height: Math.round(innerHeight * devicePixelRatio) }',
    )
    await press('ctrl+shift+s')
    const [name, file] = await shared.app.driver.wait(
      () => shared.app.driver.executeScript('return window.__e2eEvents[0] ?? false'),
      PATIENCE_MS,
      'no screenshot event reached the page',
    )
    assert.equal(name, 'screenshot:saved', `the capture failed: ${file}`)
    assert.equal(path.dirname(file), shots)
    assert.match(path.basename(file), /^kalvetra-screenshot-\d+(-\d+)?\.png$/)
    assert.deepEqual(pngSize(await fsp.readFile(file)), view)
  })

  test('save_chart_png writes the bytes of a real PNG, twice without replacing', async () => {
    const bytes = await shared.app.driver.executeAsyncScript(`
      const done = arguments[arguments.length - 1];
      const canvas = document.createElement('canvas');
      canvas.width = 64; canvas.height = 32;
      const g = canvas.getContext('2d');
      g.fillStyle = '#8b4513'; g.fillRect(0, 0, 64, 32);
      canvas.toBlob((blob) => blob.arrayBuffer().then((b) => done(Array.from(new Uint8Array(b)))), 'image/png');`)
    const first = await shared.app.invoke('save_chart_png', { bytes })
    const second = await shared.app.invoke('save_chart_png', { bytes })
    assert.equal(first.ok, true, first.error)
    assert.equal(second.ok, true, second.error)
    assert.notEqual(first.value, second.value)
    for (const file of [first.value, second.value]) {
      assert.equal(path.dirname(file), shots)
      assert.match(path.basename(file), /^kalvetra-chart-\d+(-\d+)?\.png$/)
      const written = await fsp.readFile(file)
      assert.deepEqual([...written], bytes)
      assert.deepEqual(pngSize(written), { width: 64, height: 32 })
    }
    assert.deepEqual(await shared.app.invoke('save_chart_png', { bytes: [] }), {
      ok: false,
      error: 'empty chart image',
    })
  })

  test('Ctrl+Plus and Ctrl+- zoom the page by tenths', async () => {
    const width = () => shared.app.driver.executeScript('return innerWidth')
    const base = await width()
    // the page's width in CSS pixels shrinks as the zoom factor grows
    async function expectZoom(keys, factor) {
      await press(keys)
      await shared.app.driver.wait(
        async () => Math.abs((await width()) - base / factor) <= 1,
        PATIENCE_MS,
        `${keys} did not give zoom ${factor}`,
      )
    }
    await expectZoom('ctrl+plus', 1.1)
    await expectZoom('ctrl+minus', 1.0)
    await expectZoom('ctrl+minus', 0.9)
    await expectZoom('ctrl+plus', 1.0)
  })

  test('print_page opens the print dialog and answers once it is cancelled', async () => {
    const answer = shared.app.invoke('print_page')
    const env = { ...process.env, DISPLAY: shared.worker.display }
    const pid = String(await shared.app.pid())
    const { stdout } = await run(
      'xdotool',
      ['search', '--sync', '--all', '--onlyvisible', '--pid', pid, '--name', '^Print$'],
      {
        env,
      },
    )
    const dialog = stdout.trim().split('\n')[0]
    await run('xdotool', ['windowfocus', '--sync', dialog], { env })
    await run('xdotool', ['key', 'Escape'], { env })
    await shared.app.driver.wait(
      () =>
        run('xdotool', ['search', '--all', '--onlyvisible', '--pid', pid, '--name', '^Print$'], {
          env,
        }).then(
          () => false,
          () => true, // xdotool exits 1 when no window matches
        ),
      PATIENCE_MS,
      'the print dialog did not close',
    )
    assert.deepEqual(await answer, { ok: true, value: null })
    assert.deepEqual(await shared.app.invoke('screenshot_permission', { prompt: false }), {
      ok: true,
      value: true,
    })
  })
})
