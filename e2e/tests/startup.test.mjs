import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import { after, before, describe, test } from 'node:test'
import { databasePath, makeRunDir, startWorker, withApp } from '../support/harness.mjs'

describe('start-up and shutdown', () => {
  let worker
  before(async () => {
    worker = await startWorker()
  })
  after(() => worker?.stop())

  test('a first start creates the database and shows the page; closing the window exits 0; the next start reuses the file', async (t) => {
    const dir = await makeRunDir(t)
    const db = databasePath(dir)

    const first = await withApp(worker, dir, async (app) => {
      await app.pageReady()
      // A sheet served with a type WebKit does not take as CSS loads but stays empty.
      const sheets = await app.styleSheets()
      assert.ok(sheets.length > 0, 'the page links no style sheet')
      assert.deepEqual(
        sheets.filter((s) => s.rules === 0),
        [],
        'style sheets that did not apply',
      )
      const header = (await fsp.readFile(db)).subarray(0, 16).toString('latin1')
      assert.equal(header, 'SQLite format 3\0', `${db} is not an SQLite database`)
    })
    assert.equal(first.status, 0, first.log)
    const before = await fsp.stat(db)

    const second = await withApp(worker, dir, async (app) => {
      await app.pageReady()
      const now = await fsp.stat(db)
      assert.equal(now.ino, before.ino, 'the database file was replaced instead of reopened')
      assert.equal(now.birthtimeMs, before.birthtimeMs, 'the database file was created anew')
      assert.ok(now.size >= before.size, 'the database file shrank on reopening')
    })
    assert.equal(second.status, 0, second.log)
  })

  test('a setting written before the window closes is read back after the next start', async (t) => {
    const dir = await makeRunDir(t)

    const first = await withApp(worker, dir, async (app) => {
      const written = await app.invoke('settings_set', { key: 'e2e.persisted', value: 'kept' })
      assert.deepEqual(written, { ok: true, value: null })
    })
    assert.equal(first.status, 0, first.log)

    const second = await withApp(worker, dir, async (app) => {
      const read = await app.invoke('settings_get', { key: 'e2e.persisted' })
      assert.deepEqual(read, { ok: true, value: 'kept' })
    })
    assert.equal(second.status, 0, second.log)
  })
})
