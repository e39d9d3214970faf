// The tenant's change notices over its realtime broadcaster (the Pusher protocol, through Laravel
// Echo): one private channel, fanned out by table name to the stores that registered for it.
// Nothing here ever reaches a store as an error; while the socket is down the stores' own
// triggers keep them current.
import type Echo from 'laravel-echo'
import type { EffectScope } from 'vue'
import { effectScope, watch } from 'vue'
import { registerStoreReset } from '../base/storeResets'
import { bridgeOrigin, isLoopbackHost } from './useBridgeClient'
import { useConnection } from './useConnection'

/** The broadcaster's application key, a build setting shared with the tenant. */
export const REALTIME_KEY = __BROVIKA_REALTIME_KEY__
export const REALTIME_CHANNEL = 'extension.ext_kalvetra'
export const SCHEDULE_TABLE = 'ext_kalvetra_roast_schedules'
// The leading dot keeps Echo from prefixing its default event namespace.
const NOTICES = ['.extension.data.created', '.extension.data.updated', '.extension.data.deleted']

type Callback = () => void
type TableCallback = (table: string) => void
type Remover = () => void

export interface RealtimeOptions {
  broadcaster: 'reverb'
  key: string
  wsHost: string
  wsPort: number
  wssPort: number
  forceTLS: boolean
  enabledTransports: ('ws' | 'wss')[]
  authEndpoint: string
  auth: { headers: Record<string, string> }
}

/** The host name without its port ("[::1]" keeps its brackets). */
function hostName(host: string): string {
  if (host.startsWith('[')) {
    const end = host.indexOf(']')
    return end < 0 ? host : host.slice(0, end + 1)
  }
  const colon = host.indexOf(':')
  return colon < 0 ? host : host.slice(0, colon)
}

/**
 * The client's settings for a tenant host and token. The socket follows the bridge client's
 * loopback rule, so a token never crosses a network without TLS: plain ws on 8080 only on this
 * machine, else wss on 443. The socket never uses the host's port; authorisation keeps it.
 */
export function realtimeOptions(host: string, token: string): RealtimeOptions {
  const local = isLoopbackHost(host)
  const port = local ? 8080 : 443
  return {
    broadcaster: 'reverb',
    key: REALTIME_KEY,
    wsHost: hostName(host),
    wsPort: port,
    wssPort: port,
    forceTLS: !local,
    enabledTransports: ['ws', 'wss'],
    authEndpoint: `${bridgeOrigin(host)}/api/bridge/broadcasting/auth`,
    auth: { headers: { Authorization: `Bearer ${token}`, Accept: 'application/json' } },
  }
}

interface PusherConnection {
  bind(event: string, callback: (...args: unknown[]) => void): void
}

const scheduleHandlers = new Set<Callback>()
const tableHandlers = new Map<string, Set<TableCallback>>()
const reconnectHandlers = new Set<Callback>()
let disconnected = false
let client: Echo<'reverb'> | null = null
// Counts starts and stops, so a socket library that loads after a later stop or start is dropped.
let generation = 0
let scope: EffectScope | null = null

registerStoreReset(() => {
  scope?.stop()
  scope = null
  stop()
  scheduleHandlers.clear()
  tableHandlers.clear()
  reconnectHandlers.clear()
  disconnected = false
})

function runEach<A extends unknown[]>(
  handlers: Iterable<(...args: A) => void>,
  args: A,
  warning: string,
): void {
  for (const handler of [...handlers]) {
    try {
      handler(...args)
    } catch (error) {
      console.warn(warning, error)
    }
  }
}

function onNotice(payload: unknown): void {
  const given = (payload as { table?: unknown } | null)?.table
  const table = typeof given === 'string' ? given : ''
  if (table === SCHEDULE_TABLE) {
    runEach(scheduleHandlers, [], '[realtime] schedule handler threw')
  }
  const handlers = tableHandlers.get(table)
  if (handlers) runEach(handlers, [table], '[realtime] table handler threw')
}

function onConnected(): void {
  console.info('[realtime] connected to Reverb')
  if (!disconnected) return
  disconnected = false
  runEach(reconnectHandlers, [], '[realtime] reconnect handler threw')
}

function start(host: string, token: string): void {
  stop()
  const mine = generation
  import('./realtimeClient').then(
    ({ createEcho }) => {
      if (mine === generation) open(createEcho, host, token)
    },
    (error: unknown) => {
      console.warn('[realtime] startup failed — falling back to polling', error)
    },
  )
}

function open(
  createEcho: (options: RealtimeOptions) => Echo<'reverb'>,
  host: string,
  token: string,
): void {
  try {
    const echo = createEcho(realtimeOptions(host, token))
    client = echo
    const channel = echo.private(REALTIME_CHANNEL)
    for (const notice of NOTICES) channel.listen(notice, onNotice)
    const connection = (echo.connector as unknown as { pusher: { connection: PusherConnection } })
      .pusher.connection
    connection.bind('connected', onConnected)
    connection.bind('disconnected', () => {
      disconnected = true
    })
    connection.bind('error', () => {
      console.warn('[realtime] connection error — polling will handle it')
    })
  } catch (error) {
    console.warn('[realtime] startup failed — falling back to polling', error)
    stop()
  }
}

function stop(): void {
  generation++
  const running = client
  client = null
  if (!running) return
  try {
    running.disconnect()
  } catch (error) {
    console.warn('[realtime] disconnect failed', error)
  }
}

// Once per run, and outside any component, so that no unmount ever ends the subscription.
function installWatch(): void {
  if (scope) return
  scope = effectScope(true)
  scope.run(() => {
    const connection = useConnection()
    watch(
      [connection.isConnected, connection.host, connection.token],
      ([connected, host, token]) => {
        if (connected && host && token) start(host, token)
        else stop()
      },
      { immediate: true },
    )
  })
}

function addTo<T>(set: Set<T>, callback: T): Remover {
  set.add(callback)
  return () => {
    set.delete(callback)
  }
}

function onScheduleChanged(callback: Callback): Remover {
  return addTo(scheduleHandlers, callback)
}

function onTableChanged(table: string, callback: TableCallback): Remover {
  let handlers = tableHandlers.get(table)
  if (!handlers) {
    handlers = new Set()
    tableHandlers.set(table, handlers)
  }
  return addTo(handlers, callback)
}

function onReconnect(callback: Callback): Remover {
  return addTo(reconnectHandlers, callback)
}

const store = { onScheduleChanged, onTableChanged, onReconnect }

export function useRealtime(): typeof store {
  installWatch()
  return store
}
