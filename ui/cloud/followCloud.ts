// How a store keeps its cloud data current: it pulls when the connection comes up and again on
// each change notice of its tables (and on the socket's reconnect) while connected. A flood of
// notices runs the pull in flight and one more, never a pull per notice.
import { effectScope, watch } from 'vue'
import { coalesced } from '../base/coalesce'
import { useConnection } from './useConnection'
import { useRealtime } from './useRealtime'

export interface CloudFollow {
  /** Fetches the store's cloud data; triggers while it runs give one more pull after it. */
  pull: () => unknown
  /** Tables whose change notices pull again. */
  tables?: readonly string[]
  /** The schedule's own notice pulls again. */
  schedule?: boolean
  /** A socket that comes back may have missed notices: pull again. */
  reconnect?: boolean
  /**
   * What the connection coming up runs (also at once when it is up already): the pull by
   * default, another step, or nothing (false).
   */
  connected?: false | (() => unknown)
  /** What the connection going down runs. */
  disconnected?: () => void
}

/** Starts following; the function returned stops every trigger. */
export function followCloud(follow: CloudFollow): () => void {
  const connection = useConnection()
  const realtime = useRealtime()
  const pull = coalesced(() => (connection.isConnected.value ? follow.pull() : undefined), 'cloud')
  const whenConnected = () => {
    if (connection.isConnected.value) void pull()
  }
  const onConnect = follow.connected === undefined ? pull : follow.connected
  // Detached, so that no component's unmount ends a store's watch.
  const scope = effectScope(true)
  if (onConnect !== false || follow.disconnected) {
    scope.run(() =>
      watch(
        connection.isConnected,
        (on) => {
          if (on && onConnect !== false) void onConnect()
          else if (!on) follow.disconnected?.()
        },
        { immediate: true },
      ),
    )
  }
  const removers = (follow.tables ?? []).map((table) =>
    realtime.onTableChanged(table, whenConnected),
  )
  if (follow.schedule) removers.push(realtime.onScheduleChanged(whenConnected))
  if (follow.reconnect) removers.push(realtime.onReconnect(whenConnected))
  return () => {
    scope.stop()
    for (const remove of removers) remove()
  }
}
