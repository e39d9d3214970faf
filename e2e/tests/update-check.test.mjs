// The update check of the root screen against a local https download host: the strip that says
// an update is out, and its "Download", which hands only https addresses to the system.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import {
  APP_URL,
  makeRunDir,
  PATIENCE_MS,
  startWorker,
  waitFor,
  withApp,
} from '../support/harness.mjs'
import { installFakeLinkHandler, openedLinks } from '../support/links.mjs'
import { makeCertificate, startUpdateServer } from '../support/update-server.mjs'

describe('the update strip', () => {
  let dir, server, worker, origin

  before(async () => {
    dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-update-check-'))
    await fsp.mkdir(path.join(dir, 'www/brovika'), { recursive: true })
    const { cert, key } = await makeCertificate(dir)
    server = await startUpdateServer({ dir: path.join(dir, 'www'), cert, key })
    origin = `https://127.0.0.1:${server.port}`
    // Read only under --automation: the check asks the updater's test host for its manifest.
    worker = await startWorker({
      env: {
        BROVIKA_TEST_UPDATE_ENDPOINT: `${origin}/apps/downloads/brovika/latest.json`,
        BROVIKA_TEST_UPDATE_CA_FILE: cert,
      },
    })
  })
  after(async () => {
    await worker?.stop()
    await server?.close()
    if (!process.env.BROVIKA_E2E_KEEP) await fsp.rm(dir, { recursive: true, force: true })
  })

  const publish = (manifest) =>
    fsp.writeFile(path.join(dir, 'www/brovika/latest.json'), JSON.stringify(manifest))

  test('shows a newer version; Download opens an https address and never another', async (t) => {
    const run = await makeRunDir(t)
    await installFakeLinkHandler(run)
    const first = `${origin}/brovika/brovika-99.0.0`
    const last = `${origin}/brovika/brovika-99.0.1`
    const checks = () => server.requests.filter((r) => r.path === '/brovika/latest.json')
    const result = await withApp(worker, run, async (app) => {
      await app.confirmBetaNotice()
      // Each load of the page checks once; the strip and its address come from that answer.
      const offer = async (manifest) => {
        await publish(manifest)
        const asked = checks().length
        await app.driver.get(APP_URL)
        await waitFor('the check to ask the host', PATIENCE_MS, () => checks().length > asked)
        await app.shown('.update-strip')
        await app.click('[data-test=update-download]')
      }

      await offer({ version: '99.0.0', notes: 'stand-in', url: first })
      await waitFor('the address to be opened', PATIENCE_MS, async () =>
        (await openedLinks(run)).includes(first),
      )
      assert.match(checks()[0].userAgent, /^brovika\//)

      // A plain-http address is not handed on; the next https one is.
      await offer({ version: '99.0.0', url: `http://127.0.0.1:${server.port}/brovika/x` })
      await offer({ version: '99.0.1', url: last })
      await waitFor('the last address to be opened', PATIENCE_MS, async () =>
        (await openedLinks(run)).includes(last),
      )
      assert.deepEqual(await openedLinks(run), [first, last])
    })
    assert.equal(result.status, 0, result.log)
  })
})
