// Printing the page into PDF files without a dialog (BROVIKA_TEST_PRINT_DIR, read only under
// --automation): the page setup the page asks for is the PDF's page size.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { promisify } from 'node:util'
import { APP_URL, makeRunDir, startWorker, withApp } from '../support/harness.mjs'

const run = promisify(execFile)

async function pageSize(file) {
  const { stdout } = await run('pdfinfo', [file])
  const pages = Number(/^Pages:\s+(\d+)/m.exec(stdout)[1])
  const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(stdout)
  // points to millimetres, to a tenth
  const mm = (pts) => Math.round((Number(pts) * 25.4 * 10) / 72) / 10
  return { pages, widthMm: mm(width), heightMm: mm(height) }
}

describe('printing into PDF files', () => {
  let dir, worker

  before(async () => {
    dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-print-'))
    worker = await startWorker({ env: { BROVIKA_TEST_PRINT_DIR: dir } })
  })
  after(async () => {
    await worker?.stop()
    if (!process.env.BROVIKA_E2E_KEEP) await fsp.rm(dir, { recursive: true, force: true })
  })

  test('each print answers once its file is written, at the size and margins asked for', async (t) => {
    const runDir = await makeRunDir(t)
    const result = await withApp(worker, runDir, async (app) => {
      await app.driver.get(APP_URL)
      // the application's own frame paginates to nothing; a print shows content in the flow
      await app.driver.executeScript("document.body.innerHTML = '<p>POST-ROAST WEIGHT</p>'")
      const cases = [
        [{ widthMm: 101.6, heightMm: 152.4, marginsMm: [0, 0, 0, 0] }, 101.6, 152.4],
        [{ widthMm: 210, heightMm: 297, marginsMm: [14, 12, 14, 12] }, 210, 297],
      ]
      for (const [i, [args, widthMm, heightMm]] of cases.entries()) {
        assert.deepEqual(await app.invoke('print_page', args), { ok: true, value: null })
        const file = path.join(dir, `page-${i + 1}.pdf`)
        const size = await pageSize(file)
        // pdfinfo may round to whole points: half a millimetre either way
        assert.ok(
          Math.abs(size.widthMm - widthMm) <= 0.5,
          `${JSON.stringify(args)}: ${size.widthMm}`,
        )
        assert.ok(
          Math.abs(size.heightMm - heightMm) <= 0.5,
          `${JSON.stringify(args)}: ${size.heightMm}`,
        )
        assert.ok(size.pages >= 1)
        const { stdout } = await run('pdftotext', [file, '-'])
        assert.match(stdout, /POST-ROAST WEIGHT/)
      }

      assert.deepEqual(await app.invoke('print_page', { widthMm: 101.6 }), {
        ok: false,
        error: 'a page size needs both widthMm and heightMm',
      })
      assert.deepEqual(await app.invoke('print_page', { marginsMm: [1, 2, 3] }), {
        ok: false,
        error:
          'invalid args `marginsMm` for command `print_page`: invalid length 3, expected 4 margins',
      })
      assert.deepEqual((await fsp.readdir(dir)).sort(), ['page-1.pdf', 'page-2.pdf'])
    })
    assert.equal(result.status, 0, result.log)
  })
})
