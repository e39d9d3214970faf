import assert from 'node:assert/strict'
import { describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'

describe('backups from the page', () => {
  const shared = sharedApp()

  const ok = (cmd, args) => shared.app.call(cmd, args)

  test('a snapshot taken from the page is listed, and restoring it brings the old setting back', async () => {
    await ok('settings_set', { key: 'roaster.name', value: 'before the snapshot' })
    const entry = await ok('db_backup_create', {
      reason: 'manual',
      actor: 'e2e',
      note: 'from the page',
    })
    assert.match(entry.file, /^brovika-.*\.sqlite$/)

    const listed = await ok('db_backups_list')
    assert.ok(
      listed.some((e) => e.file === entry.file),
      JSON.stringify(listed),
    )

    await ok('settings_set', { key: 'roaster.name', value: 'after the snapshot' })
    const safety = await ok('db_backup_restore', { file: entry.file, actor: 'e2e' })
    assert.notEqual(safety.file, entry.file)

    assert.equal(await ok('settings_get', { key: 'roaster.name' }), 'before the snapshot')
    // The safety snapshot taken before restoring is listed too, so the change can be undone.
    const names = (await ok('db_backups_list')).map((e) => e.file)
    assert.ok(names.includes(safety.file), JSON.stringify(names))
  })
})
