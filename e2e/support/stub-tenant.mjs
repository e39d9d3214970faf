// A stand-in for a cloud tenant on 127.0.0.1: its bridge API over HTTP with CORS for the app's
// page, and its realtime broadcaster speaking the Pusher protocol over a WebSocket on the same
// port. Tests set the fixtures it answers with, script failures per path, and assert on every
// request it recorded. It never keeps the process alive and stops by itself after its lifetime.
//
//   const tenant = await startStubTenant()
//   tenant.connectionString()                  // kalvetra://<token>@127.0.0.1:<port>
//   tenant.fixtures.beans = [...]              // what GET /api/bridge/beans lists
//   tenant.script('/api/bridge/hello', { status: 401, json: { message: 'Revoked.' } })
//   const hello = await tenant.waitForRequest({ method: 'POST', path: '/api/bridge/hello' })
//   await tenant.waitForSubscription(); tenant.pushTableChange('ext_kalvetra_beans')
//   await tenant.close()
import crypto from 'node:crypto'
import { once } from 'node:events'
import fs from 'node:fs'
import http from 'node:http'
import os from 'node:os'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

export const APP_ORIGIN = 'app://main'
export const TOKEN_PREFIX = 'kalvetra_'
export const CHANNEL = 'private-extension.ext_kalvetra'
export const PUSHER_KEY = 'stub-tenant-reverb'
export const PUSHER_SECRET = 'stub-tenant-broadcast-secret'

const BRIDGE = '/api/bridge'
const DEFAULT_LIFETIME_MS = 10 * 60 * 1000
// As long as the harness's patience: the program's requests come late on a busy machine, and a
// passing test never waits this out.
const DEFAULT_WAIT_MS = 30000
const MAX_BODY_BYTES = 1 << 20
const MAX_FRAME_BYTES = 1 << 20
const WS_GUID = '258EAFA5-E914-47DA-95CA-C5AB0DC85B11'

const stamp = '2026-03-02T08:15:00.000000Z'
const row = (id, data) => ({ id, data, created_at: stamp, updated_at: stamp, deleted_at: null })

/** What a fresh tenant answers with; a test replaces any member of `tenant.fixtures`. */
export function defaultFixtures() {
  return {
    tenant: { name: 'Rösterei Süd', language: 'de' },
    beans: [
      row(1, {
        name: 'Yirgacheffe Kochere',
        batch_prefix: 'YIRG',
        country: 'Ethiopia',
        process: 'washed',
        supplier_contact_id: 3,
      }),
      row(2, {
        name: 'Huila Finca El Mirador',
        batch_prefix: 'HUIL',
        country: 'Colombia',
        process: 'honey',
        supplier_contact_id: 3,
      }),
    ],
    suppliers: [
      row(3, {
        name: 'Green Bean Trading',
        company_name: 'Green Bean Trading',
        office_email: 'orders@example.invalid',
      }),
    ],
    'warehouse-locations': [row(4, { name: 'Rack A', code: 'A-1' })],
    greens: [
      {
        lot_id: 11,
        bean_id: 1,
        lot_number: 'YK-24-01',
        warehouse_location_id: 4,
        available_kg: 58.5,
        mirror_local_uuid: null,
        bean_name: 'Yirgacheffe Kochere',
        coffee_code: 'YIRG',
        country: 'Ethiopia',
        process: 'washed',
        warehouse_location_name: 'Rack A',
      },
      {
        lot_id: 12,
        bean_id: 2,
        lot_number: 'HF-24-07',
        warehouse_location_id: 4,
        available_kg: 12,
        mirror_local_uuid: null,
        bean_name: 'Huila Finca El Mirador',
        coffee_code: 'HUIL',
        country: 'Colombia',
        process: 'honey',
        warehouse_location_name: 'Rack A',
      },
    ],
    'coffee-profiles': [],
    cuppings: [],
    'schedule/today': [],
    team: [{ id: 7, name: 'Ada Brenner', email: 'ada@example.invalid', role: 'roaster' }],
    'roast-planner-settings': { batch_number_template: 'B-{YYYY}-{seq}', batch_counter: 0 },
    ...marketFixtures(),
  }
}

// GET paths under /api/bridge/ answered as {data: fixtures[name]}.
const LISTS = [
  'beans',
  'suppliers',
  'warehouse-locations',
  'greens',
  'coffee-profiles',
  'cuppings',
  'schedule/today',
  'team',
]

/** Starts a tenant on 127.0.0.1 at a free port. */
export async function startStubTenant({
  token = TOKEN_PREFIX + crypto.randomBytes(12).toString('base64url'),
  fixtures = {},
  appKey = PUSHER_KEY,
  appSecret = PUSHER_SECRET,
  lifetimeMs = DEFAULT_LIFETIME_MS,
  realtime = false,
} = {}) {
  const keys = realtime ? realtimeKeys() : { appKey, appSecret }
  const tenant = new StubTenant({ token, fixtures, ...keys })
  await tenant.listen(lifetimeMs)
  if (realtime) await listenRealtime(tenant)
  return tenant
}

/** A list whose entries can be awaited by a predicate, instead of polled. */
class WatchedLog {
  constructor(describe) {
    this.entries = []
    this.waiters = new Set()
    this.describe = describe
  }

  push(entry) {
    this.entries.push(entry)
    for (const waiter of [...this.waiters]) {
      if (waiter.matches(entry)) waiter.resolve(entry)
    }
  }

  wait(matches, what, timeoutMs) {
    const found = this.entries.find(matches)
    if (found) return Promise.resolve(found)
    return new Promise((resolve, reject) => {
      const waiter = {
        matches,
        resolve: (entry) => {
          clearTimeout(timer)
          this.waiters.delete(waiter)
          resolve(entry)
        },
      }
      const timer = setTimeout(() => {
        this.waiters.delete(waiter)
        const seen = this.entries.map(this.describe).join('\n  ') || '(nothing)'
        reject(
          new Error(
            `stub tenant: timed out after ${timeoutMs} ms waiting for ${what}; seen:\n  ${seen}`,
          ),
        )
      }, timeoutMs)
      this.waiters.add(waiter)
    })
  }
}

function requestMatcher(predicate) {
  if (typeof predicate === 'function') return predicate
  const { method, path } = predicate
  return (r) =>
    (method === undefined || r.method === method) &&
    (path === undefined || (path instanceof RegExp ? path.test(r.path) : r.path === path))
}

function parseBody(text, contentType) {
  if (!text) return undefined
  if (/json/i.test(contentType ?? '')) {
    try {
      return JSON.parse(text)
    } catch {
      return undefined
    }
  }
  if (/x-www-form-urlencoded/i.test(contentType ?? ''))
    return Object.fromEntries(new URLSearchParams(text))
  return undefined
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

class StubTenant {
  constructor({ token, fixtures, appKey, appSecret }) {
    this.token = token
    this.appKey = appKey
    this.appSecret = appSecret
    this.initialFixtures = fixtures
    this.fixtures = { ...defaultFixtures(), ...structuredClone(fixtures) }
    this.scripts = []
    this.log = new WatchedLog((r) => `${r.method} ${r.path}`)
    this.pusherLog = new WatchedLog((m) => `${m.socketId} ${m.event} ${m.channel ?? ''}`)
    this.sockets = new Map()
    this.nextId = 1000
    this.lifetimeTimer = undefined
    this.closing = undefined
    this.server = http.createServer((req, res) => {
      this.onRequest(req, res).catch(() => res.destroy())
    })
    this.server.on('upgrade', (req, socket, head) => this.onUpgrade(req, socket, head))
    /** Resolves once the tenant has stopped, by close() or at the end of its lifetime. */
    this.closed = once(this.server, 'close').then(() => undefined)
    // Neither the server nor its connections may keep a test process running.
    this.server.on('connection', (socket) => socket.unref())
  }

  async listen(lifetimeMs) {
    this.server.listen(0, '127.0.0.1')
    await once(this.server, 'listening')
    this.listeningPort = this.server.address().port
    this.server.unref()
    this.lifetimeTimer = setTimeout(() => this.close(), lifetimeMs)
    this.lifetimeTimer.unref()
  }

  get port() {
    return this.listeningPort
  }

  /** The host part of a connection string: 127.0.0.1 and the port. */
  get host() {
    return `127.0.0.1:${this.port}`
  }

  get origin() {
    return `http://${this.host}`
  }

  connectionString(token = this.token) {
    return `kalvetra://${token}@${this.host}`
  }

  /** Every request in arrival order: {method, path, query, headers, text, body, upgrade}. */
  get requests() {
    return this.log.entries
  }

  /**
   * Every Pusher message a client sent, and each subscription granted (event
   * pusher_internal:subscription_succeeded): {socketId, event, channel, data}.
   */
  get pusherMessages() {
    return this.pusherLog.entries
  }

  /**
   * Resolves with the first recorded request, past or future, matching `predicate`: a function
   * of the record, or {method, path} with path a text or a RegExp.
   */
  waitForRequest(predicate, { timeoutMs = DEFAULT_WAIT_MS } = {}) {
    const what =
      typeof predicate === 'function' ? 'a matching request' : JSON.stringify(predicate, replacer)
    return this.log.wait(requestMatcher(predicate), what, timeoutMs)
  }

  /** Resolves with the first Pusher message, past or future, for which `predicate` holds. */
  waitForPusherMessage(predicate, { timeoutMs = DEFAULT_WAIT_MS } = {}) {
    return this.pusherLog.wait(predicate, 'a matching Pusher message', timeoutMs)
  }

  /** Resolves with the socket id once a client holds a subscription to `channel`. */
  async waitForSubscription(channel = CHANNEL, { timeoutMs = DEFAULT_WAIT_MS } = {}) {
    const message = await this.pusherLog.wait(
      (m) => m.event === 'pusher_internal:subscription_succeeded' && m.channel === channel,
      `a subscription to ${channel}`,
      timeoutMs,
    )
    return message.socketId
  }

  /**
   * Answers requests to `path` (a text or a RegExp; `method` limits it) with `reply` instead of
   * the normal answer, for the next `times` requests (all of them when not given):
   *   {status, json} or {status, text}  a reply with that status and body (no body: empty)
   *   {delayMs}                         the normal answer, late; with status, the scripted one
   *   {hang: true}                      never answers (until close)
   *   {drop: true}                      closes the connection without an answer
   * `headers` adds reply headers. A later script for the same request wins.
   */
  script(path, reply, { method, times = Infinity } = {}) {
    this.scripts.unshift({ matches: requestMatcher({ method, path }), method, reply, left: times })
  }

  /**
   * Makes the tenant misbehave at `path` as a hostile or broken one would:
   *   'error-body'         200 with {"error": ..., "message": ...} instead of the answer
   *   'redirect-off-host'  302 to the same path on another host name (localhost for 127.0.0.1):
   *                        a request that arrives under that name followed the redirect
   * `times` as for script.
   */
  hostile(mode, path, { method, times } = {}) {
    if (mode === 'error-body') {
      const json = { error: 'tenant_failure', message: 'The tenant could not take this.' }
      return this.script(path, { status: 200, json }, { method, times })
    }
    if (mode === 'redirect-off-host') {
      const headers = { Location: `http://localhost:${this.port}${path}` }
      return this.script(path, { status: 302, text: '', headers }, { method, times })
    }
    throw new Error(`stub tenant: no hostile mode ${mode}`)
  }

  /** Requests that arrived under another host name than the one the app was given. */
  get offHostRequests() {
    return this.requests.filter((r) => r.headers.host !== this.host)
  }

  /** Back to a fresh tenant: default fixtures, no scripts, no records. The token stays. */
  reset() {
    this.fixtures = { ...defaultFixtures(), ...structuredClone(this.initialFixtures) }
    this.scripts = []
    this.clearRecords()
  }

  clearRecords() {
    this.log.entries.length = 0
    this.pusherLog.entries.length = 0
  }

  /** Sends a table-change notice to every subscriber of the channel; answers how many got it. */
  pushTableChange(table, change = 'updated', { channel = CHANNEL } = {}) {
    return this.broadcast(`extension.data.${change}`, table === undefined ? {} : { table }, channel)
  }

  /** Sends any event to every subscriber of `channel`; answers how many got it. */
  broadcast(event, data, channel = CHANNEL) {
    let sent = 0
    for (const client of this.sockets.values()) {
      if (client.channels.has(channel)) {
        client.send({ event, channel, data: JSON.stringify(data) })
        sent++
      }
    }
    return sent
  }

  /** Cuts every WebSocket without a closing handshake, as a lost network would. */
  dropSockets() {
    for (const client of this.sockets.values()) client.socket.destroy()
  }

  /** Stops answering and cuts every connection; safe to call more than once. */
  close() {
    if (!this.closing) {
      clearTimeout(this.lifetimeTimer)
      for (const client of this.sockets.values()) client.socket.destroy()
      this.closing = new Promise((resolve) => {
        this.server.close(() => resolve())
        this.server.closeAllConnections()
      })
    }
    return this.closing
  }

  // ---- HTTP

  async onRequest(req, res) {
    const chunks = []
    let size = 0
    for await (const chunk of req) {
      size += chunk.length
      if (size > MAX_BODY_BYTES) return req.socket.destroy()
      chunks.push(chunk)
    }
    const record = this.record(req, Buffer.concat(chunks).toString('utf8'))
    const scripted = this.takeScript(record)
    if (scripted?.delayMs) await sleep(scripted.delayMs)
    if (this.closing || scripted?.hang) return
    if (scripted?.drop) return req.socket.destroy()
    const cors = this.corsHeaders(req)
    if (scripted && ('status' in scripted || 'json' in scripted || 'text' in scripted)) {
      return this.send(res, scripted.status ?? 200, scripted, { ...cors, ...scripted.headers })
    }
    if (req.method === 'OPTIONS') return this.preflight(req, res, cors)
    const answer = this.route(record)
    this.send(res, answer.status, answer, { ...cors, ...scripted?.headers })
  }

  record(req, text) {
    const url = new URL(req.url, 'http://stub.invalid')
    const record = {
      method: req.method,
      path: url.pathname,
      query: Object.fromEntries(url.searchParams),
      headers: { ...req.headers },
      text,
      body: parseBody(text, req.headers['content-type']),
      upgrade: req.headers.upgrade !== undefined,
    }
    this.log.push(record)
    return record
  }

  takeScript(record) {
    // A preflight is scripted only by name, so that a scripted failure reaches the page.
    const found = this.scripts.find(
      (s) =>
        s.left > 0 && s.matches(record) && (record.method !== 'OPTIONS' || s.method === 'OPTIONS'),
    )
    if (!found) return undefined
    found.left--
    return found.reply
  }

  corsHeaders(req) {
    if (req.headers.origin !== APP_ORIGIN) return {}
    return { 'Access-Control-Allow-Origin': APP_ORIGIN, Vary: 'Origin' }
  }

  preflight(req, res, cors) {
    const headers = { ...cors }
    if (cors['Access-Control-Allow-Origin']) {
      headers['Access-Control-Allow-Methods'] = 'GET, POST, PUT, PATCH, DELETE, OPTIONS'
      const asked = req.headers['access-control-request-headers']
      headers['Access-Control-Allow-Headers'] = asked || 'Authorization, Accept, Content-Type'
      headers['Access-Control-Max-Age'] = '600'
    }
    res.writeHead(204, headers)
    res.end()
  }

  send(res, status, { json, text }, headers) {
    let body = ''
    const all = { ...headers }
    if (json !== undefined) {
      body = JSON.stringify(json)
      all['Content-Type'] ??= 'application/json'
    } else if (text !== undefined) {
      body = text
      all['Content-Type'] ??= 'text/html; charset=utf-8'
    }
    res.writeHead(status, all)
    res.end(status === 204 || status === 304 ? undefined : body)
  }

  authorised(record) {
    return record.headers.authorization === `Bearer ${this.token}`
  }

  route(record) {
    const { method, path } = record
    if (!path.startsWith(`${BRIDGE}/`)) return { status: 404, json: { message: 'Not Found' } }
    if (!this.authorised(record)) return { status: 401, json: { message: 'Unauthenticated.' } }
    const name = path.slice(BRIDGE.length + 1)
    const body = record.body && typeof record.body === 'object' ? record.body : {}
    const f = this.fixtures

    if (name === 'hello' && method === 'POST') return { status: 200, json: { tenant: f.tenant } }
    if (name === 'broadcasting/auth' && method === 'POST') return this.authoriseChannel(body)
    const inventoryAnswer = inventoryRoute(this, method, name, body)
    if (inventoryAnswer) return inventoryAnswer
    const teamAnswer = teamAuditRoute(this, record, name, body)
    if (teamAnswer) return teamAnswer
    const scheduleAnswer = scheduleRoute(this, method, name, body)
    if (scheduleAnswer) return scheduleAnswer
    const profileAnswer = profileRoute(this, method, name, body)
    if (profileAnswer) return profileAnswer
    const cuppingAnswer = cuppingRoute(this, method, name, body)
    if (cuppingAnswer) return cuppingAnswer
    if (name === 'roast-planner-settings') {
      if (method === 'GET') return { status: 200, json: { data: f['roast-planner-settings'] } }
      if (method === 'PUT' || method === 'PATCH') {
        f['roast-planner-settings'] = { ...f['roast-planner-settings'], ...body }
        return { status: 200, json: { data: f['roast-planner-settings'] } }
      }
    }
    if (name.startsWith('marketplace/')) return marketRoute(this, method, name, body)
    if (method === 'GET') {
      if (LISTS.includes(name)) return { status: 200, json: { data: f[name] } }
      return { status: 404, json: { message: 'Not Found' } }
    }
    // Every other write is an event the tenant takes: a new record gets the next id.
    const id = /\/(\d+)(?:\/[a-z-]+)?$/.exec(name)?.[1]
    if (method === 'POST' && id === undefined) {
      return { status: 201, json: { data: { ...body, id: this.nextId++ } } }
    }
    if (method === 'DELETE')
      return { status: 200, json: { data: { id: Number(id), deleted: true } } }
    return {
      status: 200,
      json: { data: { ...body, id: id === undefined ? this.nextId++ : Number(id) } },
    }
  }

  signature(socketId, channel, channelData) {
    const text =
      channelData === undefined ? `${socketId}:${channel}` : `${socketId}:${channel}:${channelData}`
    return crypto.createHmac('sha256', this.appSecret).update(text).digest('hex')
  }

  authoriseChannel({ socket_id: socketId, channel_name: channel }) {
    if (typeof socketId !== 'string' || typeof channel !== 'string') {
      return { status: 422, json: { message: 'socket_id and channel_name are required.' } }
    }
    if (channel !== CHANNEL)
      return { status: 403, json: { message: 'This action is unauthorized.' } }
    return { status: 200, json: { auth: `${this.appKey}:${this.signature(socketId, channel)}` } }
  }

  // ---- WebSocket and Pusher

  onUpgrade(req, socket, head) {
    socket.on('error', () => socket.destroy())
    const record = this.record(req, '')
    const scripted = this.takeScript(record)
    if (scripted?.hang) return
    if (scripted?.drop || this.closing) return socket.destroy()
    const key = req.headers['sec-websocket-key']
    const refuse = (status, text) => {
      socket.end(
        `HTTP/1.1 ${status} ${http.STATUS_CODES[status]}\r\nConnection: close\r\n` +
          `Content-Length: ${Buffer.byteLength(text)}\r\n\r\n${text}`,
      )
    }
    if (scripted?.status) return refuse(scripted.status, scripted.text ?? '')
    const appMatch = /^\/app\/([^/]+)$/.exec(record.path)
    if (!appMatch || req.headers.upgrade?.toLowerCase() !== 'websocket')
      return refuse(404, 'Not Found')
    if (!key || req.headers['sec-websocket-version'] !== '13')
      return refuse(400, 'Bad WebSocket handshake')

    const accept = crypto
      .createHash('sha1')
      .update(key + WS_GUID)
      .digest('base64')
    socket.write(
      'HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n' +
        `Sec-WebSocket-Accept: ${accept}\r\n\r\n`,
    )
    socket.setNoDelay(true)
    const socketId = `${crypto.randomInt(1e9)}.${crypto.randomInt(1e9)}`
    const client = new PusherClient(socket, socketId)
    this.sockets.set(socketId, client)
    socket.once('close', () => this.sockets.delete(socketId))
    client.onMessage = (text) => this.onPusherMessage(client, text)
    if (head.length) client.feed(head)

    if (appMatch[1] !== this.appKey) {
      client.send({
        event: 'pusher:error',
        data: { code: 4001, message: `App key ${appMatch[1]} not in use` },
      })
      client.close(4001)
      return
    }
    client.send({
      event: 'pusher:connection_established',
      data: JSON.stringify({ socket_id: socketId, activity_timeout: 30 }),
    })
  }

  onPusherMessage(client, text) {
    let message
    try {
      message = JSON.parse(text)
    } catch {
      client.send({
        event: 'pusher:error',
        data: { code: 4200, message: 'Invalid message format' },
      })
      return
    }
    let data = message?.data
    if (typeof data === 'string') {
      try {
        data = JSON.parse(data)
      } catch {
        // client events may carry plain text
      }
    }
    const event = message?.event
    const channel = data?.channel ?? message?.channel
    this.pusherLog.push({ socketId: client.id, event, channel, data })

    if (event === 'pusher:ping') return client.send({ event: 'pusher:pong', data: '{}' })
    if (event === 'pusher:unsubscribe') return void client.channels.delete(channel)
    if (event !== 'pusher:subscribe') return
    if (typeof channel !== 'string' || channel === '') {
      return client.send({
        event: 'pusher:error',
        data: { code: 4009, message: 'No channel given' },
      })
    }
    if (/^(private|presence)-/.test(channel)) {
      const expected = `${this.appKey}:${this.signature(client.id, channel, data.channel_data)}`
      if (data.auth !== expected) {
        return client.send({
          event: 'pusher:error',
          data: { code: 4009, message: 'Connection is unauthorized' },
        })
      }
    }
    client.channels.add(channel)
    client.send({ event: 'pusher_internal:subscription_succeeded', channel, data: '{}' })
    this.pusherLog.push({
      socketId: client.id,
      event: 'pusher_internal:subscription_succeeded',
      channel,
      data: {},
    })
  }
}

function replacer(_key, value) {
  return value instanceof RegExp ? String(value) : value
}

/** The server side of one WebSocket (RFC 6455): text messages, ping, close; nothing else. */
class PusherClient {
  constructor(socket, id) {
    this.socket = socket
    this.id = id
    this.channels = new Set()
    this.buffer = Buffer.alloc(0)
    this.fragments = []
    this.onMessage = () => {}
    socket.on('data', (chunk) => this.feed(chunk))
  }

  feed(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk])
    for (;;) {
      const frame = readFrame(this.buffer)
      if (frame === undefined) return
      if (frame.error) return this.close(frame.error)
      this.buffer = this.buffer.subarray(frame.length)
      this.onFrame(frame)
      if (this.socket.destroyed) return
    }
  }

  onFrame({ fin, opcode, payload }) {
    if (opcode === 0x8) {
      const code = payload.length >= 2 ? payload.readUInt16BE(0) : 1000
      return this.close(code)
    }
    if (opcode === 0x9) return this.write(0xa, payload)
    if (opcode === 0xa) return
    if (opcode === 0x1 || opcode === 0x2 || opcode === 0x0) {
      if (opcode !== 0x0) this.fragments = []
      this.fragments.push(payload)
      if (!fin) return
      const message = Buffer.concat(this.fragments)
      this.fragments = []
      return this.onMessage(message.toString('utf8'))
    }
    this.close(1002)
  }

  send(message) {
    this.write(0x1, Buffer.from(JSON.stringify(message)))
  }

  write(opcode, payload) {
    if (this.socket.destroyed || this.socket.writableEnded) return
    let header
    if (payload.length < 126) {
      header = Buffer.from([0x80 | opcode, payload.length])
    } else if (payload.length < 65536) {
      header = Buffer.alloc(4)
      header[1] = 126
      header.writeUInt16BE(payload.length, 2)
    } else {
      header = Buffer.alloc(10)
      header[1] = 127
      header.writeBigUInt64BE(BigInt(payload.length), 2)
    }
    header[0] = 0x80 | opcode
    this.socket.write(Buffer.concat([header, payload]))
  }

  close(code = 1000) {
    const payload = Buffer.alloc(2)
    payload.writeUInt16BE(code)
    this.write(0x8, payload)
    this.socket.end()
  }
}

/** One frame from the front of `buffer`, undefined while incomplete, {error: code} if invalid. */
function readFrame(buffer) {
  if (buffer.length < 2) return undefined
  const fin = (buffer[0] & 0x80) !== 0
  if (buffer[0] & 0x70) return { error: 1002 }
  const opcode = buffer[0] & 0x0f
  if ((buffer[1] & 0x80) === 0) return { error: 1002 } // a client must mask what it sends
  let length = buffer[1] & 0x7f
  let offset = 2
  if (length === 126) {
    if (buffer.length < 4) return undefined
    length = buffer.readUInt16BE(2)
    offset = 4
  } else if (length === 127) {
    if (buffer.length < 10) return undefined
    const long = buffer.readBigUInt64BE(2)
    if (long > BigInt(MAX_FRAME_BYTES)) return { error: 1009 }
    length = Number(long)
    offset = 10
  }
  if (length > MAX_FRAME_BYTES) return { error: 1009 }
  if (buffer.length < offset + 4 + length) return undefined
  const mask = buffer.subarray(offset, offset + 4)
  const payload = Buffer.from(buffer.subarray(offset + 4, offset + 4 + length))
  for (let i = 0; i < payload.length; i++) payload[i] ^= mask[i & 3]
  return { fin, opcode, payload, length: offset + 4 + length }
}

// ---- Inventory, the sync push and the token: the tenant's stock of green lots (its `greens`
// fixture) changed by the events the app sends, each event uuid applied once.
//
//   tenant.revokeToken()                 // every call is refused with 401 from now on
//   const token = tenant.replaceToken()  // a new token works, the old one no longer
//   tenant.dropConnections()             // every request and socket is cut without a reply
//   tenant.dropConnections(false)
//   tenant.appliedEvents                 // [{event_uuid, type}] in the order they took effect

const LOTS = /^inventory\/lots\/([^/]+)(?:\/(writeoff))?$/

// Keyed by the fixtures object, so that reset() (new fixtures) forgets the applied events too.
const appliedByFixtures = new WeakMap()

function applied(tenant) {
  let log = appliedByFixtures.get(tenant.fixtures)
  if (!log) {
    log = { order: [], answers: new Map() }
    appliedByFixtures.set(tenant.fixtures, log)
  }
  return log
}

function greenLot(tenant, id) {
  return tenant.fixtures.greens.find((lot) => String(lot.lot_id) === id)
}

// The display members a green takes from its bean and its location, as the tenant lists them.
function describeGreen(tenant, lot) {
  const record = (list, id) => list.find((r) => r.id === id && id != null)?.data ?? {}
  const bean = record(tenant.fixtures.beans, lot.bean_id)
  const location = record(tenant.fixtures['warehouse-locations'], lot.warehouse_location_id)
  lot.bean_name = bean.name ?? null
  lot.coffee_code = bean.batch_prefix ?? null
  lot.country = bean.country ?? null
  lot.process = bean.process ?? null
  lot.warehouse_location_name = location.name ?? null
  return lot
}

/** Applies one event; answers {status, data} or {status, error, message}. */
function applyEvent(tenant, type, payload, lotId) {
  const log = applied(tenant)
  const uuid = payload?.brovika_event_uuid
  if (typeof uuid === 'string' && log.answers.has(uuid)) return log.answers.get(uuid)
  const answer = eventAnswer(tenant, type, payload ?? {}, lotId)
  if (answer.status < 300) {
    if (typeof uuid === 'string') log.answers.set(uuid, answer)
    log.order.push({ event_uuid: uuid ?? null, type })
  }
  return answer
}

function eventAnswer(tenant, type, payload, lotId) {
  const greens = tenant.fixtures.greens
  if (type === 'receive') {
    const id = tenant.nextId++
    greens.push(
      describeGreen(tenant, {
        lot_id: id,
        bean_id: payload.bean_id ?? null,
        lot_number: payload.lot_number ?? null,
        warehouse_location_id: payload.warehouse_location_id ?? null,
        available_kg: (Number(payload.weight_grams) || 0) / 1000,
        mirror_local_uuid: payload.mirror_local_uuid ?? null,
      }),
    )
    return { status: 201, data: { lot: { id } } }
  }
  if (type === 'lot.update' || type === 'lot.writeoff' || type === 'lot.delete') {
    const lot = greenLot(tenant, String(lotId ?? payload.lot_id))
    if (!lot) return { status: 404, error: 'not_found', message: 'No such lot.' }
    if (type === 'lot.update') {
      for (const member of ['bean_id', 'lot_number', 'warehouse_location_id']) {
        if (member in payload) lot[member] = payload[member]
      }
      if (typeof payload.weight_balance === 'number')
        lot.available_kg = payload.weight_balance / 1000
      describeGreen(tenant, lot)
    } else if (type === 'lot.writeoff') {
      lot.available_kg = Math.max(0, lot.available_kg - (Number(payload.weight_grams) || 0) / 1000)
    } else {
      greens.splice(greens.indexOf(lot), 1)
      return { status: 200, data: { id: lot.lot_id, deleted: true } }
    }
    return { status: 200, data: { id: lot.lot_id, ...lot } }
  }
  if (type === 'cupping.upsert') return keepCupping(tenant, payload)
  return { status: 201, data: { ...payload, id: tenant.nextId++ } }
}

function reply({ status, data, error, message }) {
  return { status, json: data === undefined ? { error, message } : { data } }
}

/** A member naming a row the tenant cannot know: a local uuid that was never resolved. */
function unresolved(payload) {
  if (typeof payload !== 'object' || payload === null) return undefined
  return Object.keys(payload).find((k) => k.startsWith('brovika_local_') && payload[k] != null)
}

function inventoryRoute(tenant, method, name, body) {
  if (name === 'sync/push' && method === 'POST') {
    const events = Array.isArray(body.events) ? body.events : []
    const results = events.map(({ event_uuid, type, payload } = {}) => {
      const member = unresolved(payload)
      if (member) {
        return {
          event_uuid,
          ok: false,
          error: 'unresolved_reference',
          message: `${member} names a record this tenant does not have.`,
        }
      }
      const answer = applyEvent(tenant, type, { ...payload, brovika_event_uuid: event_uuid })
      return answer.data === undefined
        ? { event_uuid, ok: false, error: answer.error, message: answer.message }
        : { event_uuid, ok: true, data: answer.data }
    })
    return { status: 200, json: { data: { results } } }
  }
  if (name === 'inventory/receive' && method === 'POST') {
    return reply(applyEvent(tenant, 'receive', body))
  }
  const lot = LOTS.exec(name)
  if (!lot) return undefined
  const id = decodeURIComponent(lot[1])
  if (lot[2] === 'writeoff' && method === 'POST') {
    return reply(applyEvent(tenant, 'lot.writeoff', body, id))
  }
  if (lot[2] === undefined && method === 'PATCH')
    return reply(applyEvent(tenant, 'lot.update', body, id))
  if (lot[2] === undefined && method === 'DELETE')
    return reply(applyEvent(tenant, 'lot.delete', body, id))
  return undefined
}

const inventoryMethods = {
  /** Every event that took effect, in order: {event_uuid, type}. */
  get appliedEvents() {
    return applied(this).order
  },

  /** From now on every call is refused as unauthenticated, until a new token is issued. */
  revokeToken() {
    this.token = null
  },

  /** Issues a new token (or takes the one given) in place of the current one; answers it. */
  replaceToken(token = TOKEN_PREFIX + crypto.randomBytes(12).toString('base64url')) {
    this.token = token
    return token
  },

  /** Cuts every HTTP request and WebSocket without a reply while on. */
  dropConnections(on = true) {
    this.scripts = this.scripts.filter((s) => s !== this.dropScript)
    if (!on) return
    this.dropScript = {
      matches: () => true,
      method: undefined,
      reply: { drop: true },
      left: Infinity,
    }
    this.scripts.unshift(this.dropScript)
    for (const client of this.sockets.values()) client.socket.destroy()
  },
}
Object.defineProperties(StubTenant.prototype, Object.getOwnPropertyDescriptors(inventoryMethods))

// ---- The marketplace: the market's listings (`fixtures['marketplace/listings']`, a fixture),
// the tenant's own listings made from its greens (`fixtures['marketplace/my-listings']`) and the
// orders placed (`fixtures['marketplace/orders']`). Each change of a listing is announced on the
// channel as the table "kalvetra_market_coffee".
//
//   tenant.fixtures['marketplace/listings'] = [...]   // what the market offers
//   tenant.fixtures['marketplace/orders']             // [{id, listing_id, weight_kg, notes}]

export const MARKET_TABLE = 'kalvetra_market_coffee'

const WITHDRAW = /^marketplace\/withdraw\/([^/]+)$/

function marketFixtures() {
  const listing = (id, coffee, shipsFrom, price, available, sold) => ({
    id,
    bean_snapshot: coffee,
    shipping_from_country: shipsFrom,
    price_per_kg: price,
    weight_available_grams: available,
    weight_sold_grams: sold,
  })
  return {
    'marketplace/listings': [
      listing(
        601,
        {
          name: 'Sidama Bensa',
          country: 'Ethiopia',
          process: 'Natural',
          variety: 'Heirloom',
          producer: 'Bensa Cooperative',
          sca_score: 87.5,
        },
        'Ethiopia',
        9.4,
        60000,
        0,
      ),
      listing(
        602,
        {
          name: 'Cerrado Boa Vista',
          country: 'Brazil',
          process: 'Pulped natural',
          variety: 'Yellow Bourbon',
          producer: 'Fazenda Boa Vista',
          sca_score: 84.25,
        },
        'Brazil',
        6.2,
        120000,
        30000,
      ),
      listing(
        603,
        {
          name: 'Tarrazú La Pastora',
          country: 'Costa Rica',
          process: 'Honey',
          variety: 'Caturra',
          producer: null,
          sca_score: null,
        },
        'Germany',
        11.8,
        5000,
        1000,
      ),
    ],
    'marketplace/my-listings': [],
    'marketplace/orders': [],
  }
}

const positive = (value) => typeof value === 'number' && Number.isFinite(value) && value > 0

/** The answer to a call under marketplace/, or a 404. */
function marketRoute(tenant, method, name, body) {
  const f = tenant.fixtures
  if (method === 'GET' && (name === 'marketplace/listings' || name === 'marketplace/my-listings')) {
    return { status: 200, json: { listings: f[name] } }
  }
  if (method === 'POST' && name === 'marketplace/list') {
    const lot = f.greens.find((g) => g.lot_id === body.dry_inventory_id)
    if (!lot) return { status: 404, json: { message: 'No such lot.' } }
    if (!positive(body.weight_kg) || body.weight_kg > lot.available_kg + 0.001) {
      return { status: 422, json: { message: 'weight_kg must be above 0 and within the lot.' } }
    }
    if (!positive(body.price_per_kg)) {
      return { status: 422, json: { message: 'price_per_kg must be a positive number.' } }
    }
    const grams = Math.round(body.weight_kg * 1000)
    const listing = {
      id: tenant.nextId++,
      dry_inventory_id: lot.lot_id,
      bean_name: lot.bean_name ?? null,
      bean_snapshot: { name: lot.bean_name ?? null },
      weight_listed_grams: grams,
      weight_sold_grams: 0,
      weight_available_grams: grams,
      price_per_kg: body.price_per_kg,
      available_from: body.available_from ?? null,
      notes: body.notes ?? null,
    }
    f['marketplace/my-listings'].push(listing)
    tenant.pushTableChange(MARKET_TABLE, 'created')
    return { status: 201, json: { data: listing } }
  }
  const withdrawn = WITHDRAW.exec(name)
  if (method === 'POST' && withdrawn) {
    const id = decodeURIComponent(withdrawn[1])
    const own = f['marketplace/my-listings']
    const at = own.findIndex((l) => String(l.id) === id)
    if (at < 0) return { status: 404, json: { message: 'No such listing.' } }
    const [listing] = own.splice(at, 1)
    tenant.pushTableChange(MARKET_TABLE, 'deleted')
    return { status: 200, json: { data: { id: listing.id, withdrawn: true } } }
  }
  if (method === 'POST' && name === 'marketplace/order') {
    const listing = f['marketplace/listings'].find((l) => l.id === body.listing_id)
    if (!listing) return { status: 404, json: { message: 'No such listing.' } }
    if (!positive(body.weight_kg)) {
      return { status: 422, json: { message: 'weight_kg must be a positive number.' } }
    }
    const order = {
      id: tenant.nextId++,
      listing_id: listing.id,
      weight_kg: body.weight_kg,
      notes: body.notes ?? null,
    }
    f['marketplace/orders'].push(order)
    return { status: 201, json: { data: order } }
  }
  return { status: 404, json: { message: 'Not Found' } }
}

// ---- The realtime port: the page opens its socket for a tenant on this machine at ws://…:8080,
// whatever port the bridge API has. The port is fixed, so every e2e worker on the machine (of
// any checkout) takes it in turn, under a lock file; the tenant holds it until it closes.

export const REALTIME_PORT = 8080
const REALTIME_LOCK = path.join(os.tmpdir(), `brovika-e2e-realtime-${REALTIME_PORT}.lock`)
const LOCK_PATIENCE_MS = 10 * 60 * 1000
// Only for a holder that died without a word: its lock file stays, so nothing else wakes a waiter.
const LOCK_HOLDER_CHECK_MS = 1000

/**
 * The broadcaster key the program was built with: BROVIKA_REALTIME_KEY, else the CMake cache of
 * the program's build folder (BROVIKA_BINARY as for the tests), else the build's default.
 */
export function buildRealtimeKey() {
  if (process.env.BROVIKA_REALTIME_KEY) return process.env.BROVIKA_REALTIME_KEY
  const here = path.dirname(fileURLToPath(import.meta.url))
  const binary = process.env.BROVIKA_BINARY || path.join(here, '../../build/src/brovika')
  try {
    const cache = fs.readFileSync(path.resolve(binary, '../../CMakeCache.txt'), 'utf8')
    const found = /^BROVIKA_REALTIME_KEY:STRING=(.*)$/m.exec(cache)
    if (found) return found[1]
  } catch {
    // no build folder beside the program: its default
  }
  return 'kalvetra-broadcast'
}

// The build's key, and a secret no other tenant shares, so only this tenant's grants verify.
function realtimeKeys() {
  return { appKey: buildRealtimeKey(), appSecret: crypto.randomBytes(32).toString('hex') }
}

function alive(pid) {
  try {
    process.kill(pid, 0)
    return true
  } catch (error) {
    return error.code === 'EPERM'
  }
}

// Resolves when the lock file is removed or rewritten, or after a while to look at its holder.
function lockFileChanged() {
  return new Promise((resolve) => {
    const name = path.basename(REALTIME_LOCK)
    const watcher = fs.watch(path.dirname(REALTIME_LOCK), (_event, file) => {
      if (file === null || file === name) done()
    })
    const timer = setTimeout(done, LOCK_HOLDER_CHECK_MS)
    function done() {
      clearTimeout(timer)
      watcher.close()
      resolve()
    }
    // released between the failed take and the watch
    if (!fs.existsSync(REALTIME_LOCK)) done()
  })
}

/** Takes the machine-wide lock of the realtime port; answers its release. */
async function lockRealtimePort() {
  const mine = `${process.pid} ${crypto.randomUUID()}`
  const deadline = Date.now() + LOCK_PATIENCE_MS
  for (;;) {
    try {
      fs.writeFileSync(REALTIME_LOCK, mine, { flag: 'wx' })
      break
    } catch (error) {
      if (error.code !== 'EEXIST') throw error
    }
    // a holder that died without releasing leaves its pid behind
    let holder = ''
    try {
      holder = fs.readFileSync(REALTIME_LOCK, 'utf8')
    } catch {
      continue
    }
    const pid = Number(holder.split(' ')[0])
    if (Number.isInteger(pid) && pid > 0 && !alive(pid)) {
      fs.rmSync(REALTIME_LOCK, { force: true })
      continue
    }
    if (Date.now() > deadline) {
      throw new Error(`stub tenant: port ${REALTIME_PORT} stayed locked by ${REALTIME_LOCK}`)
    }
    await lockFileChanged()
  }
  const release = () => {
    try {
      if (fs.readFileSync(REALTIME_LOCK, 'utf8') === mine) fs.rmSync(REALTIME_LOCK)
    } catch {
      // already gone
    }
    process.off('exit', release)
  }
  process.on('exit', release)
  return release
}

async function listenRealtime(tenant) {
  const release = await lockRealtimePort()
  const server = http.createServer((req, res) => {
    res.writeHead(404, { Connection: 'close' })
    res.end()
  })
  server.on('upgrade', (req, socket, head) => tenant.onUpgrade(req, socket, head))
  server.on('connection', (socket) => socket.unref())
  try {
    server.listen(REALTIME_PORT, '127.0.0.1')
    await once(server, 'listening')
  } catch (error) {
    release()
    throw new Error(`stub tenant: cannot listen on 127.0.0.1:${REALTIME_PORT}: ${error.message}`)
  }
  server.unref()
  const closeTenant = tenant.close.bind(tenant)
  tenant.realtimePort = REALTIME_PORT
  tenant.close = () => {
    if (!tenant.closingRealtime) {
      tenant.closingRealtime = new Promise((resolve) => {
        server.close(() => resolve())
        server.closeAllConnections()
      }).then(release)
    }
    return Promise.all([closeTenant(), tenant.closingRealtime]).then(() => undefined)
  }
}

// ---- Team members and the audit log

const TEAM_MEMBER = /^team\/([^/]+)$/

/**
 * Team members live in `fixtures.team` (GET lists them as they are): a POST adds a member with the
 * next id, a PATCH edits name and e-mail, a DELETE suspends. `fixtures['audit-log']` is the log,
 * newest first, paged by `page` and `per_page` and filtered by `event_type`.
 */
function teamAuditRoute(tenant, { method, query }, name, body) {
  const f = tenant.fixtures
  if (name === 'team' && method === 'POST') {
    const member = {
      id: tenant.nextId++,
      name: body.name,
      email: body.email,
      is_admin: true,
      is_super_admin: false,
      is_master: false,
      suspended_at: null,
    }
    f.team.push(member)
    return { status: 201, json: { data: member } }
  }
  const found = TEAM_MEMBER.exec(name)
  if (found && (method === 'PATCH' || method === 'DELETE')) {
    const id = Number(decodeURIComponent(found[1]))
    const member = f.team.find((m) => m.id === id)
    if (!member) return { status: 404, json: { message: 'No such member.' } }
    if (method === 'PATCH') {
      if (typeof body.name === 'string') member.name = body.name
      if (typeof body.email === 'string') member.email = body.email
    } else {
      member.suspended_at = new Date().toISOString()
    }
    return { status: 200, json: { data: member } }
  }
  if (name === 'audit-log' && method === 'GET') {
    const perPage = Math.max(1, Number(query.per_page) || 15)
    const entries = (f['audit-log'] ?? []).filter(
      (e) => !query.event_type || e.event_type === query.event_type,
    )
    const lastPage = Math.max(1, Math.ceil(entries.length / perPage))
    const page = Math.min(lastPage, Math.max(1, Number(query.page) || 1))
    return {
      status: 200,
      json: {
        data: entries.slice((page - 1) * perPage, page * perPage),
        meta: { current_page: page, last_page: lastPage, per_page: perPage, total: entries.length },
      },
    }
  }
  return undefined
}

// ---- The schedule: batches live in `fixtures['schedule/today']`, as GET lists them

const WEIGHED_OUT = /^schedules\/([^/]+)\/mark-weighed$/

/**
 * A POST to `schedules/<id>/mark-weighed` marks that batch weighed out at `actual_green_kg`, so a
 * later listing shows what the page sent; an unknown id is refused.
 */
function scheduleRoute(tenant, method, name, body) {
  const found = WEIGHED_OUT.exec(name)
  if (!found || method !== 'POST') return undefined
  const id = Number(decodeURIComponent(found[1]))
  const batch = tenant.fixtures['schedule/today'].find((row) => row.id === id)
  if (!batch) return { status: 404, json: { message: 'No such schedule.' } }
  if (typeof body.actual_green_kg !== 'number' || !(body.actual_green_kg > 0)) {
    return { status: 422, json: { message: 'actual_green_kg must be a positive number.' } }
  }
  batch.weight_state = 'weighed_out'
  batch.actual_green_kg = body.actual_green_kg
  return { status: 200, json: { data: batch } }
}

// ---- Coffee profiles: `fixtures['coffee-profiles']`, as GET lists them

/**
 * A POST to `coffee-profiles` keeps a copy of the profile with the next id and the event uuid it
 * came with, so the next listing brings it back; the same event uuid again answers the same copy.
 */
function profileRoute(tenant, method, name, body) {
  if (name !== 'coffee-profiles' || method !== 'POST') return undefined
  const list = tenant.fixtures['coffee-profiles']
  const uuid = body.brovika_event_uuid
  const known = typeof uuid === 'string' && list.find((p) => p.brovika_event_uuid === uuid)
  if (known) return { status: 200, json: { data: known } }
  const now = new Date().toISOString()
  const copy = { ...body, id: tenant.nextId++, created_at: now, updated_at: now, deleted_at: null }
  list.push(copy)
  return { status: 201, json: { data: copy } }
}

// ---- Cuppings: a posted cupping joins the list that GET answers, members as sent, with a new
// id and ISO times. Sent again with the same event uuid (a drain that lost the reply), it is
// answered with the copy already kept. sync/push takes "cupping.upsert" the same way.

function keepCupping(tenant, body) {
  const list = tenant.fixtures.cuppings
  const uuid = body.brovika_event_uuid
  const known = typeof uuid === 'string' && list.find((c) => c.brovika_event_uuid === uuid)
  if (known) return { status: 200, data: known }
  const now = new Date().toISOString()
  const copy = { ...body, id: tenant.nextId++, created_at: now, updated_at: now, deleted_at: null }
  list.push(copy)
  return { status: 201, data: copy }
}

function cuppingRoute(tenant, method, name, body) {
  if (name !== 'cuppings' || method !== 'POST') return undefined
  const { status, data } = keepCupping(tenant, body)
  return { status, json: { data } }
}
