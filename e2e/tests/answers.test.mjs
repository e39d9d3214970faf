import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { describe, test } from 'node:test'
import { databasePath, sharedApp } from '../support/harness.mjs'

// Calls a command in the page and returns, for the answer and every object inside it, the path
// and Object.keys in the order the page sees them. Computed in the page: only arrays travel back.
function keyPaths(app, cmd, args) {
  return app.driver.executeScript(
    `const [cmd, args] = arguments;
     const walk = (value, at, out) => {
       if (Array.isArray(value)) value.forEach((v, i) => walk(v, at + '[' + i + ']', out));
       else if (value !== null && typeof value === 'object') {
         out.push([at, Object.keys(value)]);
         for (const k of Object.keys(value)) walk(value[k], at + '.' + k, out);
       }
       return out;
     };
     return window.__BROVIKA__.invoke(cmd, args).then(
       (value) => ({ ok: true, paths: walk(value, '$', []), value }),
       (e) => ({ ok: false, error: String(e) }));`,
    cmd,
    args ?? null,
  )
}

// The same listing for a JSON text, parsed in Node (JSON.parse keeps members in text order).
function keyPathsOfText(text) {
  const out = []
  const walk = (value, at) => {
    if (Array.isArray(value)) value.forEach((v, i) => walk(v, `${at}[${i}]`))
    else if (value !== null && typeof value === 'object') {
      out.push([at, Object.keys(value)])
      for (const k of Object.keys(value)) walk(value[k], `${at}.${k}`)
    }
  }
  walk(JSON.parse(text), '$')
  return out
}

describe('answers reach the page with their members in the native order', () => {
  const shared = sharedApp()

  const answer = async (cmd, args) => {
    const got = await keyPaths(shared.app, cmd, args)
    assert.equal(got.ok, true, `${cmd}: ${got.error}`)
    return got
  }

  test('backup entries in the order the manifest file holds them', async () => {
    const created = await answer('db_backup_create', {
      reason: 'manual',
      actor: 'e2e',
      note: 'order',
    })
    const listed = await answer('db_backups_list')
    const manifest = await fsp.readFile(
      path.join(path.dirname(databasePath(shared.dir)), 'backups/manifest.json'),
      'utf8',
    )
    const [[, fileOrder]] = keyPathsOfText(manifest).slice(0, 1)
    assert.deepEqual(fileOrder.slice(0, 3), ['file', 'path', 'reason'])
    assert.deepEqual(created.paths, [['$', fileOrder]])
    assert.ok(listed.paths.length >= 1)
    for (const [at, keys] of listed.paths) assert.deepEqual(keys, fileOrder, at)
  })

  test('device profiles in the order of their exported text, nested records included', async () => {
    const presets = await answer('hardware_presets')
    const exported = await shared.app.invoke('hardware_profile_export', {
      profile: presets.value[0],
    })
    assert.equal(exported.ok, true, exported.error)
    const native = keyPathsOfText(exported.value)
    assert.ok(native.length > 5, 'a profile holds nested records')
    assert.deepEqual(
      presets.paths
        .filter(([at]) => at.startsWith('$[0]'))
        .map(([at, keys]) => [at.replace('$[0]', '$'), keys]),
      native,
    )

    const validated = await answer('hardware_profile_validate', {
      json: '{"connector": "tcp_socket", "name": "Shop roaster", "id": "shop"}',
    })
    const again = await shared.app.invoke('hardware_profile_export', { profile: validated.value })
    assert.equal(again.ok, true, again.error)
    assert.deepEqual(validated.paths, keyPathsOfText(again.value))
  })

  test('settings in the order the native answer writes them, whatever the order they were set in', async () => {
    const keys = ['zz.last', 'aa.first', 'mm.middle', 'b.second']
    for (const key of keys) {
      assert.deepEqual(await shared.app.invoke('settings_set', { key, value: key }), {
        ok: true,
        value: null,
      })
    }
    const all = await answer('settings_all')
    // The native answer lists settings by key, in byte order.
    assert.deepEqual(all.paths, [['$', [...all.paths[0][1]].sort()]])
    assert.deepEqual(
      all.paths[0][1].filter((k) => keys.includes(k)),
      ['aa.first', 'b.second', 'mm.middle', 'zz.last'],
    )
  })
})
