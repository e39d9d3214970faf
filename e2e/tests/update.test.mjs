// Signed updates in the real window: a local https update host, a key pair made here with the
// minisign tool, and a temporary copy of the program that the update replaces.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import crypto from 'node:crypto'
import fsp from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { promisify } from 'node:util'
import { makeCertificate, startUpdateServer } from '../support/update-server.mjs'

const run = promisify(execFile)
const built = path.resolve(
  process.env.BROVIKA_BINARY || new URL('../../build/src/brovika', import.meta.url).pathname,
)

// Stands in for the new release: records that it ran, with its arguments, and ends.
const STAND_IN = '#!/bin/sh\necho "$@" > "$HOME/updated-ran"\nexit 0\n'
/** Screenshots go where BROVIKA_E2E_SCREENSHOTS points, for a person to look at. */
async function screenshot(app, name) {
  const dir = process.env.BROVIKA_E2E_SCREENSHOTS
  if (!dir) return
  await fsp.mkdir(dir, { recursive: true })
  await fsp.writeFile(path.join(dir, `${name}.png`), await app.driver.takeScreenshot(), 'base64')
}

const sha = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex')

describe('signed updates from the update banner', () => {
  let dir, program, server, harness, worker

  async function publish(pkg, signedBytes = pkg) {
    const www = path.join(dir, 'www/apps/downloads/brovika')
    await fsp.writeFile(path.join(dir, 'to-sign'), signedBytes)
    await run('minisign', [
      '-S',
      '-s',
      path.join(dir, 'k.key'),
      '-m',
      path.join(dir, 'to-sign'),
      '-t',
      'brovika 99.0.0',
    ])
    const signature = await fsp.readFile(path.join(dir, 'to-sign.minisig'), 'utf8')
    await fsp.writeFile(path.join(www, 'brovika-99.0.0'), pkg)
    const origin = `https://127.0.0.1:${server.port}`
    await fsp.writeFile(
      path.join(www, 'latest.json'),
      JSON.stringify({
        version: '99.0.0',
        notes: 'stand-in',
        pub_date: '2025-05-01T12:00:00Z',
        platforms: {
          'linux-x86_64': { url: `${origin}/apps/downloads/brovika/brovika-99.0.0`, signature },
        },
      }),
    )
  }

  before(async () => {
    dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-update-'))
    await fsp.mkdir(path.join(dir, 'www/apps/downloads/brovika'), { recursive: true })
    await fsp.mkdir(path.join(dir, 'bin'))
    program = path.join(dir, 'bin/brovika')
    await fsp.copyFile(built, program)
    await fsp.chmod(program, 0o700)
    await run('minisign', [
      '-G',
      '-W',
      '-p',
      path.join(dir, 'k.pub'),
      '-s',
      path.join(dir, 'k.key'),
    ])
    const { cert, key } = await makeCertificate(dir)
    server = await startUpdateServer({
      dir: path.join(dir, 'www'),
      cert,
      key,
      slowMs: 150,
    })
    // The program reads these only under --automation; the harness passes the copy to the driver.
    process.env.BROVIKA_BINARY = program
    process.env.BROVIKA_TEST_UPDATE_ENDPOINT = `https://127.0.0.1:${server.port}/apps/downloads/brovika/latest.json`
    process.env.BROVIKA_TEST_UPDATE_PUBKEY = (await fsp.readFile(path.join(dir, 'k.pub'))).toString(
      'base64',
    )
    process.env.BROVIKA_TEST_UPDATE_CA_FILE = cert
    harness = await import('../support/harness.mjs')
    worker = await harness.startWorker()
  })
  after(async () => {
    await worker?.stop()
    await server?.close()
    if (!process.env.BROVIKA_E2E_KEEP) await fsp.rm(dir, { recursive: true, force: true })
  })

  async function offer(app) {
    // The beta notice comes first on a fresh data folder; the banner checks 5 s after start.
    await app.shown('[data-test=beta-cta]')
    await app.driver.executeScript(`document.querySelector('[data-test=beta-cta]').click()`)
    await app.driver.wait(
      () => app.driver.executeScript(`return !!document.querySelector('[data-test=update-now]')`),
      harness.PATIENCE_MS,
      'the update banner never offered the update',
    )
    return app.shown('[data-test=update-subtitle]')
  }

  test('a tampered package is refused and the old program keeps running', async (t) => {
    const runDir = await harness.makeRunDir(t)
    const before = sha(await fsp.readFile(program))
    await publish(STAND_IN + 'rm -rf "$HOME"\n', STAND_IN)
    const app = await harness.openApp(worker, runDir)
    try {
      assert.equal(await offer(app), 'Kalvetra Brovika 99.0.0 is ready to install.')
      await screenshot(app, 'update-offer')
      await app.driver.executeScript(`document.querySelector('[data-test=update-now]').click()`)
      await app.shown(
        '[data-test=update-subtitle]',
        'The automatic update could not be applied. Download the latest version instead.',
      )
      await screenshot(app, 'update-failed')
      assert.equal(sha(await fsp.readFile(program)), before)
      assert.deepEqual(await fsp.readdir(path.dirname(program)), ['brovika'])
      assert.match(await app.log(), /update failed.*signature/)
      // Still the old program, still answering.
      assert.match(await app.call('plugin:app|version'), /^\d+\.\d+\.\d+$/)
    } finally {
      assert.equal(await app.close(), 0)
    }
  })

  test('"Update now" shows progress, replaces the program with the verified package and restarts into it', async (t) => {
    const runDir = await harness.makeRunDir(t)
    const pkg = STAND_IN + '#' + 'x'.repeat(400 * 1024) + '\n'
    await publish(pkg)
    const app = await harness.openApp(worker, runDir)
    try {
      await offer(app)
      await app.driver.executeScript(`document.querySelector('[data-test=update-now]').click()`)
      await app.driver.wait(
        async () =>
          /^Downloading… ([1-9]\d?)%$/.test(
            (await app.driver.executeScript(
              `return document.querySelector('[data-test=update-subtitle]')?.textContent.trim() ?? ''`,
            )) ?? '',
          ),
        harness.PATIENCE_MS,
        'no download progress was shown',
      )
      await screenshot(app, 'update-progress')
      assert.equal(await app.exitStatus(harness.PATIENCE_MS), 0)
      assert.equal(sha(await fsp.readFile(program)), sha(Buffer.from(pkg)))
      const ran = await fsp.readFile(path.join(runDir, 'home/updated-ran'), 'utf8')
      assert.match(ran, /--automation/)
    } finally {
      await app.dispose()
    }
  })
})
