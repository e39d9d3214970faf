// Linking the program to a cloud tenant (the stub tenant here) from its real page, across restarts.
import assert from 'node:assert/strict'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import { makeRunDir, PATIENCE_MS, startWorker, withApp } from '../support/harness.mjs'
import { APP_ORIGIN, startStubTenant } from '../support/stub-tenant.mjs'

const TOKEN_NAME = 'cloud.token'
// Another secret of the program's, which connecting and signing out leave alone.
const OTHER_NAME = 'e2e.other'
const APP_ID = 'io.kalvetra.brovika'
const UUID_V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/

/** The connection store as the page holds it, reached through the page's test seam. */
async function cloudOf(app) {
  const { driver } = app
  await driver.wait(
    () =>
      driver.executeScript('return typeof window.__BROVIKA_E2E__?.useConnection === "function"'),
    PATIENCE_MS,
    'the page offers no window.__BROVIKA_E2E__.useConnection',
  )
  const inPage = (body, ...args) =>
    driver.executeScript(
      `const c = window.__BROVIKA_E2E__.useConnection();
       const read = (r) => (r !== null && typeof r === 'object' && 'value' in r ? r.value : r);
       ${body}`,
      ...args,
    )
  return {
    state: () =>
      inPage(`return {
        isConnected: read(c.isConnected), isAuth: read(c.isAuth), isOffline: read(c.isOffline),
        host: read(c.host), token: read(c.token), tenantName: read(c.tenantName) };`),
    connect: (text) => inPage('return c.connect(arguments[0]);', text),
    signOut: () => inPage('return Promise.resolve(c.signOut()).then(() => null);'),
    /** A hello from the page with the host and token the store holds now. */
    helloWithStoredToken: () =>
      inPage(`return fetch('http://' + read(c.host) + '/api/bridge/hello', {
          method: 'POST',
          headers: { Authorization: 'Bearer ' + read(c.token), Accept: 'application/json' },
        }).then((res) => res.status, (e) => 'failed: ' + e.message);`),
  }
}

async function settingsOf(app) {
  const all = await app.invoke('settings_all')
  assert.equal(all.ok, true, all.error)
  return all.value
}

/** Waits until `read` answers something `accepts` takes, and returns that. */
async function eventually(app, read, accepts, what) {
  let last
  try {
    await app.driver.wait(async () => accepts((last = await read())), PATIENCE_MS)
  } catch (e) {
    assert.fail(`${what}; last seen: ${JSON.stringify(last)} (${e.message})`)
  }
  return last
}

const storedToken = (app) => app.invoke('plugin:credentials|get', { name: TOKEN_NAME })

/** The keyring items that hold the program's cloud token, of any data folder. */
async function tokenItems(worker) {
  const items = await worker.keyring.items()
  return items.filter((item) => {
    const values = Object.values(item.attributes)
    // The name carries the data folder: "cloud.token@<folder identity>".
    return values.includes(APP_ID) && item.attributes.name?.split('@')[0] === TOKEN_NAME
  })
}

/** The names of the program's items in the keyring, sorted. */
async function secretNames(worker) {
  const items = await worker.keyring.items()
  return items
    .filter((item) => Object.values(item.attributes).includes(APP_ID))
    .map((item) => item.attributes.name?.split('@')[0])
    .sort()
}

/** Files under `dir` holding `secret`, as UTF-8 or as UTF-16 (how WebKit stores local storage). */
async function filesHolding(dir, secret) {
  const needles = [Buffer.from(secret, 'utf8'), Buffer.from(secret, 'utf16le')]
  const found = []
  for (const entry of await fsp.readdir(dir, { recursive: true, withFileTypes: true })) {
    if (!entry.isFile()) continue
    const file = path.join(entry.parentPath ?? entry.path, entry.name)
    const bytes = await fsp.readFile(file).catch(() => Buffer.alloc(0))
    if (needles.some((n) => bytes.includes(n))) found.push(path.relative(dir, file))
  }
  return found
}

describe('the cloud connection from the real page', () => {
  let worker
  let tenant
  before(async () => {
    worker = await startWorker()
    tenant = await startStubTenant()
  })
  after(async () => {
    await tenant?.close()
    await worker?.stop()
  })

  test('a connection keeps its token in the keyring only, is back after a restart, gone after sign-out', async (t) => {
    const dir = await makeRunDir(t)
    const { token, host } = tenant
    const tenantName = tenant.fixtures.tenant.name

    const first = await withApp(worker, dir, async (app) => {
      const cloud = await cloudOf(app)
      assert.deepEqual(
        await app.invoke('plugin:credentials|set', { name: OTHER_NAME, secret: 'kept' }),
        {
          ok: true,
          value: null,
        },
      )
      assert.deepEqual(await cloud.connect(tenant.connectionString()), { ok: true })

      const hello = await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/hello' })
      assert.equal(hello.headers.authorization, `Bearer ${token}`)
      assert.equal(hello.headers.origin, APP_ORIGIN)
      assert.match(hello.body?.instance_uuid ?? '', UUID_V4, hello.text)
      await eventually(
        app,
        () => app.invoke('settings_get', { key: 'device.instance_uuid' }),
        (r) => r.value === hello.body.instance_uuid,
        'the uuid sent is not the stored instance uuid',
      )
      assert.deepEqual(await cloud.state(), {
        isConnected: true,
        isAuth: false,
        isOffline: false,
        host,
        token,
        tenantName,
      })

      // The settings and their local-storage mirror hold the connection, never its token.
      const settings = await eventually(
        app,
        () => settingsOf(app),
        (s) => s['connection.mode'] === 'connected',
        'connection.mode was not stored as connected',
      )
      assert.equal(settings['connection.host'], host)
      assert.equal(settings['connection.tenantName'], tenantName)
      assert.ok(!settings['connection.token'], 'the token is in the settings')
      assert.deepEqual(
        Object.entries(settings).filter(([, v]) => String(v).includes(token)),
        [],
      )
      const mirror = await eventually(
        app,
        () => app.driver.executeScript('return Object.entries(localStorage)'),
        (entries) => entries.some(([k, v]) => k.startsWith('brovika.') && String(v).includes(host)),
        'the local-storage mirror never showed the host',
      )
      assert.deepEqual(
        mirror.filter(([k, v]) => `${k}\n${v}`.includes(token)),
        [],
      )

      // The token is in the keyring, under the program's name for it.
      assert.deepEqual(await storedToken(app), { ok: true, value: token })
      assert.equal(
        (await tokenItems(worker)).length,
        1,
        JSON.stringify(await worker.keyring.items()),
      )
      assert.deepEqual(await secretNames(worker), [OTHER_NAME, TOKEN_NAME].sort())
    })
    assert.equal(first.status, 0, first.log)
    // Nothing the program wrote, its log included, holds the token.
    assert.deepEqual(await filesHolding(dir, token), [])

    tenant.clearRecords()
    const second = await withApp(worker, dir, async (app) => {
      const cloud = await cloudOf(app)
      const state = await eventually(
        app,
        cloud.state,
        (s) => s.isConnected,
        'not connected after the restart',
      )
      assert.deepEqual(state, {
        isConnected: true,
        isAuth: false,
        isOffline: false,
        host,
        token,
        tenantName,
      })
      assert.equal(await cloud.helloWithStoredToken(), 200)
      const again = await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/hello' })
      assert.equal(again.headers.authorization, `Bearer ${token}`)

      await cloud.signOut()
      assert.deepEqual(await cloud.state(), {
        isConnected: false,
        isAuth: true,
        isOffline: false,
        host: '',
        token: '',
        tenantName: '',
      })
      await eventually(
        app,
        () => storedToken(app),
        (r) => r.ok && r.value === null,
        'the token outlived signing out',
      )
      assert.deepEqual(await tokenItems(worker), [])
      assert.deepEqual(await secretNames(worker), [OTHER_NAME])
      assert.deepEqual(await app.invoke('plugin:credentials|get', { name: OTHER_NAME }), {
        ok: true,
        value: 'kept',
      })
      const settings = await eventually(
        app,
        () => settingsOf(app),
        (s) =>
          s['connection.mode'] === '' &&
          s['connection.host'] === '' &&
          s['connection.tenantName'] === '',
        'signing out left connection settings behind',
      )
      assert.deepEqual(
        Object.entries(settings).filter(([, v]) => String(v).includes(token)),
        [],
      )
    })
    assert.equal(second.status, 0, second.log)
    assert.deepEqual(await filesHolding(dir, token), [])

    tenant.clearRecords()
    const third = await withApp(worker, dir, async (app) => {
      const cloud = await cloudOf(app)
      assert.deepEqual(await storedToken(app), { ok: true, value: null })
      const state = await cloud.state()
      assert.equal(state.isConnected, false)
      assert.equal(state.isAuth, true)
      assert.equal(state.token, '')
    })
    assert.equal(third.status, 0, third.log)
    assert.deepEqual(tenant.requests, [], 'a signed-out program called the tenant')
  })
})
