import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import { test } from 'node:test'
import { databasePath, makeRunDir, openApp, startWorker, withApp } from '../support/harness.mjs'

// Text that fills the chart analyses' pages, so that one of them can be found in the file.
const MARK = 'damaged-page-marker;'
const SHAPES = MARK.repeat(45)

/** Overwrites the first page of the database file that holds MARK; answers its number. */
async function damageAPageOfAnalyses(file) {
  const bytes = await fsp.readFile(file)
  const size = bytes.readUInt16BE(16) === 1 ? 65536 : bytes.readUInt16BE(16)
  // Page 1 holds the schema: a start could not even open a file damaged there.
  for (let page = 1; page * size < bytes.length; page++) {
    const body = bytes.subarray(page * size, (page + 1) * size)
    if (!body.includes(MARK)) continue
    body.fill(0x5a)
    await fsp.writeFile(file, bytes)
    return page + 1
  }
  throw new Error('no page of the database file holds the analyses')
}

test('a damaged database is shown at start and the newest snapshot restores it', async (t) => {
  const worker = await startWorker()
  t.after(() => worker.stop())
  const dir = await makeRunDir(t)

  let snapshot
  await withApp(worker, dir, async (app) => {
    await app.confirmBetaNotice()
    for (let i = 0; i < 40; i++)
      await app.call('chart_analysis_save', { target: `roast-${i}`, shapes: SHAPES })
    // The snapshot folds the write-ahead log into the file first: the analyses are on its pages.
    snapshot = await app.call('db_backup_create', { reason: 'manual', actor: 'e2e', note: null })
  })
  await damageAPageOfAnalyses(databasePath(dir))

  const app = await openApp(worker, dir)
  t.after(() => app.dispose())
  await app.shown('[data-test=damaged-db-dialog]')
  assert.match(await app.shown('[data-test=damaged-db-findings]'), /\S/)
  await app.shown('[data-test=damaged-db-offer]')
  assert.match(await app.log(), /database file is damaged/)

  // Nothing is written meanwhile, and the page is told why.
  const refused = await app.invoke('settings_set', { key: 'roaster.name', value: 'x' })
  assert.equal(refused.ok, false)
  assert.match(refused.error, /^the database file is damaged/)

  await app.click('[data-test=damaged-db-restore]')
  await app.driver.wait(
    () =>
      app.driver.executeScript("return !document.querySelector('[data-test=damaged-db-dialog]')"),
    30000,
    'the dialog did not close after the restore',
  )

  const health = await app.call('db_health')
  assert.equal(health.damaged, false)
  assert.equal(health.writes_held, false)
  assert.equal(await app.call('chart_analysis_get', { target: 'roast-7' }), SHAPES)
  await app.call('settings_set', { key: 'roaster.name', value: 'after the restore' })
  const listed = await app.call('db_backups_list')
  const safety = listed.find((e) => e.reason === 'pre_restore')
  assert.ok(safety, JSON.stringify(listed))
  assert.equal(safety.note, `before restoring ${snapshot.file}`)
})
