// The stub tenant on its own, without the program: what the cloud tests rely on it for.
import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import crypto from 'node:crypto'
import net from 'node:net'
import { after, before, beforeEach, describe, test } from 'node:test'
import { promisify } from 'node:util'
import { PATIENCE_MS } from '../support/harness.mjs'
import {
  APP_ORIGIN,
  buildRealtimeKey,
  CHANNEL,
  PUSHER_KEY,
  PUSHER_SECRET,
  REALTIME_PORT,
  startStubTenant,
} from '../support/stub-tenant.mjs'

const run = promisify(execFile)
const supportUrl = new URL('../support/stub-tenant.mjs', import.meta.url).href

/** A bridge call as the page makes it; resolves with {status, headers, text, json}. */
async function call(
  tenant,
  path,
  { method = 'GET', token = tenant.token, body, headers = {}, signal } = {},
) {
  const res = await fetch(`${tenant.origin}${path}`, {
    method,
    signal,
    headers: {
      Origin: APP_ORIGIN,
      Accept: 'application/json',
      ...(token ? { Authorization: `Bearer ${token}` } : {}),
      ...(body !== undefined ? { 'Content-Type': 'application/json' } : {}),
      ...headers,
    },
    body: body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body),
  })
  const text = await res.text()
  let json
  try {
    json = JSON.parse(text)
  } catch {
    json = undefined
  }
  return { status: res.status, headers: res.headers, text, json }
}

/** Tracks whether a promise has settled, without waiting for it. */
function watch(promise) {
  const state = { settled: false, promise }
  promise.then(
    () => (state.settled = true),
    () => (state.settled = true),
  )
  return state
}

describe('the stub tenant over HTTP', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  test('answers the preflight of the app page with its method and headers, and no other origin', async () => {
    // A script for the path must not answer its preflight, or the page would see no reply at all.
    tenant.script('/api/bridge/hello', { status: 401 })
    const preflight = (origin) =>
      fetch(`${tenant.origin}/api/bridge/hello`, {
        method: 'OPTIONS',
        headers: {
          Origin: origin,
          'Access-Control-Request-Method': 'POST',
          'Access-Control-Request-Headers': 'accept,authorization,content-type',
        },
      })
    const ok = await preflight(APP_ORIGIN)
    assert.equal(ok.status, 204)
    assert.equal(ok.headers.get('access-control-allow-origin'), APP_ORIGIN)
    assert.match(ok.headers.get('access-control-allow-methods'), /\bPOST\b/)
    assert.match(ok.headers.get('access-control-allow-headers'), /\bauthorization\b/)

    const other = await preflight('http://elsewhere.invalid')
    assert.equal(other.headers.get('access-control-allow-origin'), null)
    assert.equal(other.headers.get('access-control-allow-headers'), null)

    // The answers themselves, scripted or not, carry the origin too.
    const scripted = await call(tenant, '/api/bridge/hello', { method: 'POST' })
    assert.equal(scripted.status, 401)
    assert.equal(scripted.headers.get('access-control-allow-origin'), APP_ORIGIN)
    const plain = await call(tenant, '/api/bridge/beans')
    assert.equal(plain.headers.get('access-control-allow-origin'), APP_ORIGIN)
    assert.deepEqual(
      tenant.requests.map((r) => r.method),
      ['OPTIONS', 'OPTIONS', 'POST', 'GET'],
    )
  })

  test('records each request with its headers and parsed body, and waits for one still to come', async () => {
    const waiting = tenant.waitForRequest({ method: 'POST', path: '/api/bridge/hello' })
    const uuid = crypto.randomUUID()
    const reply = await call(tenant, '/api/bridge/hello?x=1', {
      method: 'POST',
      body: { instance_uuid: uuid },
    })
    assert.deepEqual(reply.json, { tenant: { name: 'Rösterei Süd', language: 'de' } })

    const hello = await waiting
    assert.equal(hello.headers.authorization, `Bearer ${tenant.token}`)
    assert.equal(hello.headers.origin, APP_ORIGIN)
    assert.deepEqual(hello.query, { x: '1' })
    assert.deepEqual(hello.body, { instance_uuid: uuid })

    // A form body is parsed, a body that is not JSON is kept as text only.
    await call(tenant, '/api/bridge/broadcasting/auth', {
      method: 'POST',
      body: 'socket_id=1.2&channel_name=private-extension.ext_kalvetra',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    })
    await call(tenant, '/api/bridge/sync/push', { method: 'POST', body: '{"events": [' })
    const [form, broken] = tenant.requests.slice(-2)
    assert.deepEqual(form.body, {
      socket_id: '1.2',
      channel_name: 'private-extension.ext_kalvetra',
    })
    assert.equal(broken.body, undefined)
    assert.equal(broken.text, '{"events": [')

    // A wait that nothing satisfies fails and names what was seen.
    await assert.rejects(
      tenant.waitForRequest({ path: '/api/bridge/never' }, { timeoutMs: 50 }),
      (e) => /POST \/api\/bridge\/hello/.test(e.message),
    )
  })

  test('answers the bridge endpoints from the fixtures a test sets', async () => {
    tenant.fixtures.beans = [
      { id: 9, data: { name: 'Bean' }, created_at: 'a', updated_at: 'b', deleted_at: null },
    ]
    tenant.fixtures.tenant = { name: 'Röstwerk Nord', language: 'sv' }
    const cases = [
      // [method, path, body, status, reply check]
      [
        'POST',
        '/api/bridge/hello',
        undefined,
        200,
        { tenant: { name: 'Röstwerk Nord', language: 'sv' } },
      ],
      ['GET', '/api/bridge/beans', undefined, 200, { data: tenant.fixtures.beans }],
      ['GET', '/api/bridge/suppliers', undefined, 200, { data: tenant.fixtures.suppliers }],
      [
        'GET',
        '/api/bridge/warehouse-locations',
        undefined,
        200,
        { data: tenant.fixtures['warehouse-locations'] },
      ],
      ['GET', '/api/bridge/greens', undefined, 200, { data: tenant.fixtures.greens }],
      ['GET', '/api/bridge/coffee-profiles', undefined, 200, { data: [] }],
      ['GET', '/api/bridge/cuppings', undefined, 200, { data: [] }],
      ['GET', '/api/bridge/schedule/today', undefined, 200, { data: [] }],
      ['GET', '/api/bridge/team', undefined, 200, { data: tenant.fixtures.team }],
      [
        'PUT',
        '/api/bridge/roast-planner-settings',
        { batch_counter: 41 },
        200,
        (j) => j.data.batch_counter === 41,
      ],
      [
        'GET',
        '/api/bridge/roast-planner-settings',
        undefined,
        200,
        (j) => j.data.batch_counter === 41,
      ],
      [
        'POST',
        '/api/bridge/beans',
        { brovika_event_uuid: 'e-1', name: 'New' },
        201,
        (j) => j.data.id >= 1000,
      ],
      [
        'PATCH',
        '/api/bridge/beans/9',
        { name: 'Renamed' },
        200,
        { data: { name: 'Renamed', id: 9 } },
      ],
      ['DELETE', '/api/bridge/beans/9', undefined, 200, { data: { id: 9, deleted: true } }],
      ['GET', '/api/bridge/nothing-here', undefined, 404, { message: 'Not Found' }],
    ]
    for (const [method, path, body, status, expected] of cases) {
      const reply = await call(tenant, path, { method, body })
      assert.equal(reply.status, status, `${method} ${path}: ${reply.text}`)
      if (typeof expected === 'function')
        assert.ok(expected(reply.json), `${method} ${path}: ${reply.text}`)
      else assert.deepEqual(reply.json, expected, `${method} ${path}`)
    }

    // Only the tenant's own token is taken.
    for (const token of [null, 'kalvetra_other']) {
      const refused = await call(tenant, '/api/bridge/hello', { method: 'POST', token })
      assert.equal(refused.status, 401)
      assert.deepEqual(refused.json, { message: 'Unauthenticated.' })
    }
  })

  test('scripted replies: status and body as given, then the normal answer once the count is used', async () => {
    const cases = [
      // [reply, status, content type, body text]
      [
        { status: 401, json: { message: 'Token revoked.' } },
        401,
        'application/json',
        '{"message":"Token revoked."}',
      ],
      [{ status: 401 }, 401, null, ''],
      [
        { status: 403, json: { message: 'Forbidden' } },
        403,
        'application/json',
        '{"message":"Forbidden"}',
      ],
      [
        {
          status: 409,
          json: { error: 'schedule_claimed', owner: { instance_uuid: 'u-2', name: 'Ada' } },
        },
        409,
        'application/json',
        '{"error":"schedule_claimed","owner":{"instance_uuid":"u-2","name":"Ada"}}',
      ],
      [
        { status: 500, text: '<h1>Server Error</h1>' },
        500,
        'text/html; charset=utf-8',
        '<h1>Server Error</h1>',
      ],
      [{ text: 'maintenance' }, 200, 'text/html; charset=utf-8', 'maintenance'],
      [{ status: 204 }, 204, null, ''],
      [
        { status: 200, text: '[1,', headers: { 'Content-Type': 'application/json' } },
        200,
        'application/json',
        '[1,',
      ],
    ]
    for (const [reply, status, type, text] of cases) {
      tenant.script('/api/bridge/greens', reply, { method: 'GET', times: 1 })
      const scripted = await call(tenant, '/api/bridge/greens')
      assert.equal(scripted.status, status, JSON.stringify(reply))
      assert.equal(scripted.headers.get('content-type'), type, JSON.stringify(reply))
      assert.equal(scripted.text, text)
      assert.equal(
        (await call(tenant, '/api/bridge/greens')).status,
        200,
        'the script outlived its count',
      )
    }
    // A method limits the script; a later script for the same path wins.
    tenant.script('/api/bridge/team', { status: 500 }, { method: 'POST' })
    tenant.script(/^\/api\/bridge\/team/, { status: 403 })
    tenant.script(/^\/api\/bridge\/team/, { status: 418 }, { method: 'DELETE' })
    assert.equal((await call(tenant, '/api/bridge/team', { method: 'DELETE' })).status, 418)
    assert.equal((await call(tenant, '/api/bridge/team')).status, 403)
    tenant.reset()
    assert.equal((await call(tenant, '/api/bridge/team')).status, 200)
  })

  test('scripted delay, hang and dropped connection', async () => {
    // Delayed: recorded at once, answered normally afterwards.
    tenant.script('/api/bridge/beans', { delayMs: 300 }, { times: 1 })
    const delayed = watch(call(tenant, '/api/bridge/beans'))
    await tenant.waitForRequest({ path: '/api/bridge/beans' })
    assert.equal(delayed.settled, false)
    assert.equal((await delayed.promise).status, 200)

    // Delayed with a status.
    tenant.script('/api/bridge/cuppings', { delayMs: 50, status: 503, text: 'busy' }, { times: 1 })
    assert.equal((await call(tenant, '/api/bridge/cuppings')).status, 503)

    // Hanging: no answer until the caller gives up.
    tenant.script('/api/bridge/hello', { hang: true })
    const abort = new AbortController()
    const hanging = watch(
      call(tenant, '/api/bridge/hello', { method: 'POST', signal: abort.signal }),
    )
    await tenant.waitForRequest({ path: '/api/bridge/hello' })
    assert.equal(hanging.settled, false)
    abort.abort()
    await assert.rejects(hanging.promise, { name: 'AbortError' })

    // Dropped: the connection closes with no reply.
    tenant.script('/api/bridge/greens', { drop: true })
    await assert.rejects(call(tenant, '/api/bridge/greens'), (e) => e instanceof TypeError)
    assert.ok(tenant.requests.some((r) => r.path === '/api/bridge/greens'))
  })
})

describe('the stub tenant as an inventory', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  const send = (method, path, body) => call(tenant, `/api/bridge/${path}`, { method, body })
  const lot = (id) => tenant.fixtures.greens.find((g) => g.lot_id === id)

  test('a receive adds a lot that edit, write-off and delete change; an event takes effect once', async () => {
    const received = await send('POST', 'inventory/receive', {
      bean_id: 1,
      weight_grams: 30000,
      lot_number: 'K-7',
      brovika_event_uuid: 'e-1',
    })
    assert.equal(received.status, 201)
    const id = received.json.data.lot.id
    // Listed as the greens list shows every lot: with its bean's and location's names.
    assert.deepEqual(lot(id), {
      lot_id: id,
      bean_id: 1,
      lot_number: 'K-7',
      warehouse_location_id: null,
      available_kg: 30,
      mirror_local_uuid: null,
      bean_name: 'Yirgacheffe Kochere',
      coffee_code: 'YIRG',
      country: 'Ethiopia',
      process: 'washed',
      warehouse_location_name: null,
    })
    // The same event again answers the same and adds nothing.
    assert.deepEqual(
      (await send('POST', 'inventory/receive', { brovika_event_uuid: 'e-1' })).json,
      {
        data: { lot: { id } },
      },
    )
    assert.equal(tenant.fixtures.greens.length, 3)

    const cases = [
      // [method, path, body, status, [kg, lot number, location] afterwards]
      [
        'PATCH',
        `inventory/lots/${id}`,
        { lot_number: 'K-8', warehouse_location_id: 4, weight_balance: 25000 },
        200,
        [25, 'K-8', 'Rack A'],
      ],
      [
        'POST',
        `inventory/lots/${id}/writeoff`,
        { weight_grams: 1500, reason: null },
        200,
        [23.5, 'K-8', 'Rack A'],
      ],
      [
        'PATCH',
        `inventory/lots/${id}`,
        { lot_number: null, warehouse_location_id: null },
        200,
        [23.5, null, null],
      ],
      ['POST', `inventory/lots/${id}/writeoff`, { weight_grams: 99000 }, 200, [0, null, null]],
      ['PATCH', 'inventory/lots/404', { lot_number: 'nobody' }, 404, [0, null, null]],
      ['DELETE', `inventory/lots/${id}`, { lot_id: id }, 200, undefined],
    ]
    for (const [method, path, body, status, after] of cases) {
      const answer = await send(method, path, body)
      assert.equal(answer.status, status, `${method} ${path}: ${answer.text}`)
      const now = lot(id) && [
        lot(id).available_kg,
        lot(id).lot_number,
        lot(id).warehouse_location_name,
      ]
      assert.deepEqual(now, after, `${method} ${path}`)
    }
    assert.equal(tenant.fixtures.greens.length, 2)
    assert.deepEqual(
      tenant.appliedEvents.map((e) => e.type),
      ['receive', 'lot.update', 'lot.writeoff', 'lot.update', 'lot.writeoff', 'lot.delete'],
    )
  })

  test('a sync push answers per entry and refuses an entry that still names a local row', async () => {
    const answer = await send('POST', 'sync/push', {
      events: [
        { event_uuid: 'e-1', type: 'supplier.upsert', payload: { name: 'Kiambu' } },
        {
          event_uuid: 'e-2',
          type: 'bean.upsert',
          payload: { name: 'Kiambu AA', brovika_local_supplier_uuid: 'sup-1' },
        },
        {
          event_uuid: 'e-3',
          type: 'receive',
          payload: { bean_id: 2, brovika_local_bean_uuid: null, weight_grams: 1000 },
        },
      ],
    })
    assert.equal(answer.status, 200)
    const [supplier, bean, receive] = answer.json.data.results
    assert.equal(supplier.ok, true)
    assert.equal(supplier.event_uuid, 'e-1')
    assert.equal(typeof supplier.data.id, 'number')
    assert.deepEqual(
      { ...bean, message: typeof bean.message },
      { event_uuid: 'e-2', ok: false, error: 'unresolved_reference', message: 'string' },
    )
    assert.equal(receive.ok, true)
    assert.equal(lot(receive.data.lot.id).available_kg, 1)
    assert.deepEqual(
      tenant.appliedEvents.map((e) => e.event_uuid),
      ['e-1', 'e-3'],
    )
  })

  test('a revoked token is refused, a replaced one taken; dropped connections get no answer', async () => {
    const old = tenant.token
    tenant.revokeToken()
    assert.equal((await call(tenant, '/api/bridge/greens', { token: old })).status, 401)
    const fresh = tenant.replaceToken()
    assert.notEqual(fresh, old)
    assert.equal(tenant.connectionString(), `kalvetra://${fresh}@${tenant.host}`)
    assert.equal((await call(tenant, '/api/bridge/greens')).status, 200)
    assert.equal((await call(tenant, '/api/bridge/greens', { token: old })).status, 401)

    tenant.dropConnections()
    await assert.rejects(call(tenant, '/api/bridge/greens'), TypeError)
    await assert.rejects(send('POST', 'inventory/receive', { weight_grams: 1 }), TypeError)
    tenant.dropConnections(false)
    assert.equal((await call(tenant, '/api/bridge/greens')).status, 200)
    assert.equal(tenant.fixtures.greens.length, 2)
    tenant.replaceToken(old)
  })
})

describe('the stub tenant as a marketplace', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  const send = (method, path, body) => call(tenant, `/api/bridge/${path}`, { method, body })

  /** A socket subscribed to the channel, collecting the tables announced to it. */
  async function subscriber(t) {
    const ws = await openRawSocket(tenant.port, `/app/${PUSHER_KEY}?protocol=7`)
    t.after(() => ws.close())
    const { socket_id } = JSON.parse((await ws.event('pusher:connection_established')).data)
    const granted = await send('POST', 'broadcasting/auth', { socket_id, channel_name: CHANNEL })
    ws.send({ event: 'pusher:subscribe', data: { channel: CHANNEL, auth: granted.json.auth } })
    await ws.event('pusher_internal:subscription_succeeded')
    return (change) =>
      ws
        .next((f) => f.message?.event === `extension.data.${change}`, change)
        .then((f) => JSON.parse(f.message.data).table)
  }

  test('a lot listed is an own listing until withdrawn; each change is announced', async (t) => {
    const announced = await subscriber(t)
    const refused = [
      // [body, status]: an unknown lot, a weight beyond the lot's 12 kg, no price
      [{ dry_inventory_id: 99, weight_kg: 1, price_per_kg: 5 }, 404],
      [{ dry_inventory_id: 12, weight_kg: 12.002, price_per_kg: 5 }, 422],
      [{ dry_inventory_id: 12, weight_kg: 2, price_per_kg: 0 }, 422],
    ]
    for (const [body, status] of refused) {
      assert.equal(
        (await send('POST', 'marketplace/list', body)).status,
        status,
        JSON.stringify(body),
      )
    }
    const listed = await send('POST', 'marketplace/list', {
      dry_inventory_id: 12,
      weight_kg: 12,
      price_per_kg: 7.5,
      available_from: '2026-04-01',
      notes: null,
    })
    assert.equal(listed.status, 201)
    assert.equal(await announced('created'), 'kalvetra_market_coffee')
    const mine = await send('GET', 'marketplace/my-listings')
    assert.deepEqual(Object.keys(mine.json), ['listings'])
    const [own] = mine.json.listings
    assert.deepEqual(
      {
        id: own.id,
        bean_name: own.bean_name,
        grams: [own.weight_listed_grams, own.weight_sold_grams, own.weight_available_grams],
        price: own.price_per_kg,
        from: own.available_from,
      },
      {
        id: listed.json.data.id,
        bean_name: 'Huila Finca El Mirador',
        grams: [12000, 0, 12000],
        price: 7.5,
        from: '2026-04-01',
      },
    )

    // An id is one path segment: an encoded "/.." names no listing and reaches nothing else.
    const escaped = await send(
      'POST',
      `marketplace/withdraw/${encodeURIComponent(`${own.id}/../team`)}`,
      {},
    )
    assert.equal(escaped.status, 404)
    assert.equal(tenant.fixtures['marketplace/my-listings'].length, 1)
    assert.equal((await send('POST', `marketplace/withdraw/${own.id}`, {})).status, 200)
    assert.equal(await announced('deleted'), 'kalvetra_market_coffee')
    assert.deepEqual((await send('GET', 'marketplace/my-listings')).json, { listings: [] })
    assert.equal((await send('POST', `marketplace/withdraw/${own.id}`, {})).status, 404)
  })

  test('the market lists its fixture under listings alone, and records orders of its listings', async () => {
    const market = await send('GET', 'marketplace/listings')
    assert.deepEqual(market.json, { listings: tenant.fixtures['marketplace/listings'] })
    const cases = [
      // [body, status]
      [{ listing_id: 602, weight_kg: 4, notes: 'Two bags' }, 201],
      [{ listing_id: 1, weight_kg: 4 }, 404],
      [{ listing_id: 602, weight_kg: 0 }, 422],
    ]
    for (const [body, status] of cases) {
      assert.equal(
        (await send('POST', 'marketplace/order', body)).status,
        status,
        JSON.stringify(body),
      )
    }
    assert.deepEqual(
      tenant.fixtures['marketplace/orders'].map((order) => ({ ...order, id: typeof order.id })),
      [{ id: 'number', listing_id: 602, weight_kg: 4, notes: 'Two bags' }],
    )
    assert.equal((await send('GET', 'marketplace/other')).status, 404)
  })
})

describe('the stub tenant as a team and an audit log', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  test('adds, edits and suspends members, which the list then shows', async () => {
    const made = await call(tenant, '/api/bridge/team', {
      method: 'POST',
      body: { brovika_event_uuid: 'e-1', name: 'Ana', email: 'ana@example.invalid' },
    })
    assert.equal(made.status, 201)
    const id = made.json.data.id
    assert.deepEqual(made.json.data, {
      id,
      name: 'Ana',
      email: 'ana@example.invalid',
      is_admin: true,
      is_super_admin: false,
      is_master: false,
      suspended_at: null,
    })
    const edited = await call(tenant, `/api/bridge/team/${id}`, {
      method: 'PATCH',
      body: { name: 'Ana Maria', email: 'am@example.invalid' },
    })
    assert.equal(edited.json.data.name, 'Ana Maria')
    assert.equal((await call(tenant, `/api/bridge/team/${id}`, { method: 'DELETE' })).status, 200)
    const listed = (await call(tenant, '/api/bridge/team')).json.data.find((m) => m.id === id)
    assert.equal(listed.email, 'am@example.invalid')
    assert.match(listed.suspended_at, /^\d{4}-\d\d-\d\dT/)
    const missing = await call(tenant, '/api/bridge/team/999', { method: 'PATCH', body: {} })
    assert.equal(missing.status, 404)
  })

  test('pages the audit log by page, size and type', async () => {
    tenant.fixtures['audit-log'] = Array.from({ length: 7 }, (_, i) => ({
      id: i + 1,
      event_type: i % 3 === 0 ? 'lot.delete' : 'receive',
    }))
    const page = async (query) => (await call(tenant, `/api/bridge/audit-log?${query}`)).json
    const second = await page('page=2&per_page=3')
    assert.deepEqual(
      second.data.map((e) => e.id),
      [4, 5, 6],
    )
    assert.deepEqual(second.meta, { current_page: 2, last_page: 3, per_page: 3, total: 7 })
    const deleted = await page('page=1&per_page=50&event_type=lot.delete')
    assert.deepEqual(
      deleted.data.map((e) => e.id),
      [1, 4, 7],
    )
    assert.deepEqual(deleted.meta, { current_page: 1, last_page: 1, per_page: 50, total: 3 })
  })
})

describe('the stub tenant as a schedule', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  test('a weigh-out changes the listed batch; an unknown batch or a bad weight is refused', async () => {
    tenant.fixtures['schedule/today'] = [
      { id: 5, green: 'Kiambu AA', weight: '12 kg', weight_state: 'pending' },
      { id: 6, green: 'Huila', weight: '6 kg', weight_state: 'pending' },
    ]
    const weigh = (id, body) =>
      call(tenant, `/api/bridge/schedules/${id}/mark-weighed`, { method: 'POST', body })
    for (const [id, body, status] of [
      [99, { actual_green_kg: 12 }, 404],
      [5, { actual_green_kg: 0 }, 422],
      [5, { actual_green_kg: '12' }, 422],
      [5, { actual_green_kg: 12.1 }, 200],
    ]) {
      assert.equal((await weigh(id, body)).status, status, `${id} ${JSON.stringify(body)}`)
    }
    const listed = (await call(tenant, '/api/bridge/schedule/today')).json.data
    assert.deepEqual(
      listed.map((row) => [row.id, row.weight_state, row.actual_green_kg]),
      [
        [5, 'weighed_out', 12.1],
        [6, 'pending', undefined],
      ],
    )
  })
})

describe('the stub tenant as a cupping list', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  test('a posted or pushed cupping is listed as sent, with an id and ISO times; once per event', async () => {
    const cupping = {
      roast_schedule_id: 812,
      coffee_name_snapshot: 'Kiambu AA',
      fragrance_aroma: 8.25,
      defect_taints: 1,
      notes: '',
      flavor_descriptors: ['Lemongrass'],
      brovika_event_uuid: 'ev-1',
    }
    const posted = await call(tenant, '/api/bridge/cuppings', { method: 'POST', body: cupping })
    assert.equal(posted.status, 201)
    const again = await call(tenant, '/api/bridge/cuppings', { method: 'POST', body: cupping })
    assert.equal(again.status, 200)
    assert.deepEqual(again.json.data, posted.json.data)
    const pushed = await call(tenant, '/api/bridge/sync/push', {
      method: 'POST',
      body: { events: [{ event_uuid: 'ev-2', type: 'cupping.upsert', payload: { notes: 'x' } }] },
    })
    const [result] = pushed.json.data.results
    assert.equal(result.ok, true)

    const listed = (await call(tenant, '/api/bridge/cuppings')).json.data
    assert.deepEqual(
      listed.map(({ id, created_at, updated_at, ...rest }) => {
        assert.equal(typeof id, 'number')
        assert.equal(new Date(created_at).toISOString(), created_at)
        assert.equal(updated_at, created_at)
        return rest
      }),
      [
        { ...cupping, deleted_at: null },
        { notes: 'x', brovika_event_uuid: 'ev-2', deleted_at: null },
      ],
    )
    assert.deepEqual([listed[0].id, listed[1].id], [posted.json.data.id, result.data.id])
  })
})

describe('the stub tenant ends by itself', () => {
  test('close() ends a request left hanging; a short lifetime closes it unasked', async () => {
    const tenant = await startStubTenant()
    tenant.script('/api/bridge/hello', { hang: true })
    const hanging = call(tenant, '/api/bridge/hello', { method: 'POST' })
    await tenant.waitForRequest({ path: '/api/bridge/hello' })
    await tenant.close()
    await assert.rejects(hanging, TypeError)
    await tenant.close() // twice is fine

    const brief = await startStubTenant({ lifetimeMs: 50 })
    // The tenant holds nothing that keeps the process running, so the test holds its own bound.
    const bound = setTimeout(() => assert.fail('the tenant outlived its lifetime'), PATIENCE_MS)
    await brief.closed
    clearTimeout(bound)
    await assert.rejects(fetch(`${brief.origin}/api/bridge/beans`), TypeError)
  })

  test('a tenant never closed, with a socket open, does not keep its process running', async () => {
    const code = `
      import net from 'node:net'
      import { startStubTenant } from ${JSON.stringify(supportUrl)}
      const tenant = await startStubTenant()
      const socket = net.connect(tenant.port, '127.0.0.1')
      socket.on('connect', () => { socket.unref(); console.log('connected') })
    `
    const { stdout } = await run(process.execPath, ['--input-type=module', '-e', code], {
      timeout: 20000,
    })
    assert.equal(stdout.trim(), 'connected')
  })
})

// ---- A WebSocket client of the test's own (the server writes unmasked frames, the client masks).

function encodeFrame(opcode, payload, { mask = true } = {}) {
  const length = payload.length
  let header
  if (length < 126) header = Buffer.from([0x80 | opcode, length])
  else if (length < 65536) header = Buffer.from([0x80 | opcode, 126, length >> 8, length & 0xff])
  else {
    header = Buffer.alloc(10)
    header[0] = 0x80 | opcode
    header[1] = 127
    header.writeBigUInt64BE(BigInt(length), 2)
  }
  if (!mask) return Buffer.concat([header, payload])
  header[1] |= 0x80
  const key = crypto.randomBytes(4)
  const masked = Buffer.from(payload)
  for (let i = 0; i < masked.length; i++) masked[i] ^= key[i & 3]
  return Buffer.concat([header, key, masked])
}

async function openRawSocket(port, path) {
  const socket = net.connect(port, '127.0.0.1')
  await new Promise((resolve, reject) => socket.once('connect', resolve).once('error', reject))
  const key = crypto.randomBytes(16).toString('base64')
  socket.write(
    `GET ${path} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n` +
      `Sec-WebSocket-Key: ${key}\r\nSec-WebSocket-Version: 13\r\nOrigin: ${APP_ORIGIN}\r\n\r\n`,
  )
  const frames = []
  const waiters = []
  let buffer = Buffer.alloc(0)
  let handshake
  const handshakeDone = new Promise((resolve) => (handshake = resolve))
  const deliver = (frame) => {
    frames.push(frame)
    for (const w of [...waiters])
      if (w.match(frame)) waiters.splice(waiters.indexOf(w), 1) && w.resolve(frame)
  }
  socket.on('data', (chunk) => {
    buffer = Buffer.concat([buffer, chunk])
    if (handshake) {
      const end = buffer.indexOf('\r\n\r\n')
      if (end < 0) return
      const head = buffer.subarray(0, end).toString('latin1')
      buffer = buffer.subarray(end + 4)
      handshake(head)
      handshake = undefined
    }
    for (;;) {
      if (buffer.length < 2) return
      assert.equal(buffer[1] & 0x80, 0, 'the server masked a frame')
      let length = buffer[1] & 0x7f
      let offset = 2
      if (length === 126) [length, offset] = [buffer.readUInt16BE(2), 4]
      else if (length === 127) [length, offset] = [Number(buffer.readBigUInt64BE(2)), 10]
      if (buffer.length < offset + length) return
      const payload = buffer.subarray(offset, offset + length)
      const opcode = buffer[0] & 0x0f
      buffer = buffer.subarray(offset + length)
      deliver({
        opcode,
        payload,
        message: opcode === 1 ? JSON.parse(payload.toString('utf8')) : undefined,
      })
    }
  })
  const head = await handshakeDone
  const expected = crypto
    .createHash('sha1')
    .update(`${key}258EAFA5-E914-47DA-95CA-C5AB0DC85B11`)
    .digest('base64')
  return {
    head,
    accepted: head.startsWith('HTTP/1.1 101') && head.includes(`Sec-WebSocket-Accept: ${expected}`),
    frames,
    socket,
    /** The first frame, past or future, for which `match` holds. */
    next(match, what = 'a frame') {
      const found = frames.find(match)
      if (found) return Promise.resolve(found)
      return new Promise((resolve, reject) => {
        const seen = () => frames.map((f) => f.payload).join(' | ')
        const timer = setTimeout(() => reject(new Error(`no ${what}; got ${seen()}`)), PATIENCE_MS)
        waiters.push({ match, resolve: (f) => (clearTimeout(timer), resolve(f)) })
      })
    },
    event(name) {
      return this.next((f) => f.message?.event === name, name).then((f) => f.message)
    },
    send(message) {
      socket.write(encodeFrame(0x1, Buffer.from(JSON.stringify(message))))
    },
    close() {
      socket.destroy()
    },
  }
}

describe('the stub tenant as a Pusher broadcaster', () => {
  let tenant
  before(async () => {
    tenant = await startStubTenant()
  })
  after(() => tenant.close())
  beforeEach(() => tenant.reset())

  async function channelAuth(socketId, channel = CHANNEL, token = tenant.token) {
    return call(tenant, '/api/bridge/broadcasting/auth', {
      method: 'POST',
      token,
      body: new URLSearchParams({ socket_id: socketId, channel_name: channel }).toString(),
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    })
  }

  test('handshake, subscription checked by its signature, ping, pushed table changes, unsubscribe', async (t) => {
    const ws = await openRawSocket(
      tenant.port,
      `/app/${PUSHER_KEY}?protocol=7&client=js&version=8.4.0&flash=false`,
    )
    t.after(() => ws.close())
    assert.ok(ws.accepted, ws.head)
    const established = await ws.event('pusher:connection_established')
    const { socket_id: socketId, activity_timeout: activity } = JSON.parse(established.data)
    assert.match(socketId, /^\d+\.\d+$/)
    assert.equal(typeof activity, 'number')

    // The authorisation endpoint wants the tenant's token and knows one channel only.
    assert.equal((await channelAuth(socketId, CHANNEL, 'kalvetra_other')).status, 401)
    assert.equal((await channelAuth(socketId, 'private-extension.ext_other')).status, 403)
    const granted = await channelAuth(socketId)
    assert.equal(granted.status, 200)
    const signature = crypto
      .createHmac('sha256', PUSHER_SECRET)
      .update(`${socketId}:${CHANNEL}`)
      .digest('hex')
    assert.deepEqual(granted.json, { auth: `${PUSHER_KEY}:${signature}` })

    // A signature for another socket is refused, the granted one accepted.
    ws.send({
      event: 'pusher:subscribe',
      data: { channel: CHANNEL, auth: `${PUSHER_KEY}:${'0'.repeat(64)}` },
    })
    const refused = await ws.event('pusher:error')
    assert.equal(refused.data.code, 4009)
    assert.equal(tenant.pushTableChange('ext_kalvetra_beans'), 0)
    ws.send({ event: 'pusher:subscribe', data: { channel: CHANNEL, auth: granted.json.auth } })
    const succeeded = await ws.event('pusher_internal:subscription_succeeded')
    assert.equal(succeeded.channel, CHANNEL)
    assert.equal(await tenant.waitForSubscription(), socketId)

    ws.send({ event: 'pusher:ping', data: {} })
    await ws.event('pusher:pong')

    for (const [table, change] of [
      ['ext_kalvetra_beans', 'created'],
      ['users', 'deleted'],
    ]) {
      assert.equal(tenant.pushTableChange(table, change), 1)
      const notice = await ws.next(
        (f) =>
          f.message?.event === `extension.data.${change}` &&
          JSON.parse(f.message.data).table === table,
        `${change} ${table}`,
      )
      assert.equal(notice.message.channel, CHANNEL)
    }

    ws.send({ event: 'pusher:unsubscribe', data: { channel: CHANNEL } })
    await tenant.waitForPusherMessage((m) => m.event === 'pusher:unsubscribe')
    assert.equal(tenant.pushTableChange('ext_kalvetra_beans'), 0)
  })

  test('a wrong application key is refused with its error and a close', async (t) => {
    const ws = await openRawSocket(tenant.port, '/app/not-the-key?protocol=7')
    t.after(() => ws.close())
    const error = await ws.event('pusher:error')
    assert.equal(error.data.code, 4001)
    const close = await ws.next((f) => f.opcode === 0x8, 'a close frame')
    assert.equal(close.payload.readUInt16BE(0), 4001)
  })

  test('a WebSocket client of the runtime connects, subscribes and gets events of every frame size', async (t) => {
    // Node 20 offers its own WebSocket client behind a flag only; it is an independent check of
    // the framing the raw client above shares with the server.
    const probe = await run(process.execPath, [
      '--experimental-websocket',
      '-e',
      'console.log(typeof WebSocket)',
    ]).catch(() => ({ stdout: '' }))
    if (probe.stdout.trim() !== 'function') return t.skip('this Node has no WebSocket client')
    const code = `
      const [origin, key, channel, token] = process.argv.slice(1)
      const ws = new WebSocket(origin.replace('http', 'ws') + '/app/' + key + '?protocol=7')
      const seen = []
      ws.onmessage = async ({ data }) => {
        const m = JSON.parse(data)
        if (m.event === 'pusher:connection_established') {
          const socket_id = JSON.parse(m.data).socket_id
          const res = await fetch(origin + '/api/bridge/broadcasting/auth', {
            method: 'POST',
            headers: { Authorization: 'Bearer ' + token, 'Content-Type': 'application/json' },
            body: JSON.stringify({ socket_id, channel_name: channel }),
          })
          const { auth } = await res.json()
          ws.send(JSON.stringify({ event: 'pusher:subscribe', data: { channel, auth } }))
        } else if (m.event === 'pusher_internal:subscription_succeeded') {
          ws.send(JSON.stringify({ event: 'client-big', channel, data: 'x'.repeat(70000) }))
        } else if (m.event.startsWith('extension.data.')) {
          seen.push(JSON.parse(m.data).table.length)
          if (seen.length === 3) { console.log(JSON.stringify(seen)); ws.close() }
        }
      }
      ws.onerror = (e) => { console.error('error', e.message); process.exit(1) }
    `
    const child = run(
      process.execPath,
      ['--experimental-websocket', '-e', code, tenant.origin, PUSHER_KEY, CHANNEL, tenant.token],
      { timeout: 20000 },
    )
    const big = await tenant.waitForPusherMessage((m) => m.event === 'client-big')
    assert.equal(big.data.length, 70000)
    // Notices of 7, 300 and 70000 characters take the three length encodings of a frame.
    for (const size of [7, 300, 70000]) assert.equal(tenant.pushTableChange('t'.repeat(size)), 1)
    const { stdout } = await child
    assert.deepEqual(JSON.parse(stdout), [7, 300, 70000])
  })
})

describe('the stub tenant on the fixed realtime port', () => {
  test('one tenant at a time holds 8080, with the build key and a secret of its own', async (t) => {
    const first = await startStubTenant({ realtime: true })
    t.after(() => first.close())
    const key = buildRealtimeKey()
    assert.equal(first.appKey, key)
    assert.notEqual(first.appSecret, PUSHER_SECRET)

    const ws = await openRawSocket(REALTIME_PORT, `/app/${key}?protocol=7`)
    t.after(() => ws.close())
    const { socket_id: socketId } = JSON.parse(
      (await ws.event('pusher:connection_established')).data,
    )
    const granted = await call(first, '/api/bridge/broadcasting/auth', {
      method: 'POST',
      body: { socket_id: socketId, channel_name: CHANNEL },
    })
    const signature = crypto
      .createHmac('sha256', first.appSecret)
      .update(`${socketId}:${CHANNEL}`)
      .digest('hex')
    assert.deepEqual(granted.json, { auth: `${key}:${signature}` })
    ws.send({ event: 'pusher:subscribe', data: { channel: CHANNEL, auth: granted.json.auth } })
    assert.equal(await first.waitForSubscription(), socketId)

    // A second tenant waits for the port until the first lets it go.
    const second = watch(startStubTenant({ realtime: true }))
    t.after(async () => (await second.promise).close())
    await first.waitForRequest({ method: 'POST', path: '/api/bridge/broadcasting/auth' })
    assert.equal(second.settled, false)
    await first.close()
    const next = await second.promise
    assert.notEqual(next.appSecret, first.appSecret)
    const again = await openRawSocket(REALTIME_PORT, `/app/${key}?protocol=7`)
    t.after(() => again.close())
    await again.event('pusher:connection_established')
    assert.equal(next.sockets.size, 1)
  })
})
