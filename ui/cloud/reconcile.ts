// The two ends of the first-connection wizard. Each runs as the only sender: it waits for a
// running outbox pass and holds the next ones, so no event goes twice and nothing the user
// overwrites reaches the tenant.
import { invoke } from '../bridge'
import { useInventory, wipeLocalInventory, withPassesHeld } from '../inventory'
import { replyCloudId } from '../inventory/outbox'
import { useBridgeClient } from './useBridgeClient'

export interface PushOutcome {
  pushed: number
  failed: number
}

interface PushResult {
  event_uuid?: unknown
  ok?: unknown
  error?: unknown
  message?: unknown
}

function resultsOf(body: unknown): PushResult[] {
  const data = (body as { data?: { results?: unknown } } | null)?.data
  const results = data?.results
  return Array.isArray(results) ? (results as PushResult[]) : []
}

/** Sends every queued row in one push, as stored, and records each answer on its row. */
export function pushLocalEvents(): Promise<PushOutcome> {
  return withPassesHeld(async () => {
    const rows = await invoke('inventory_outbox_pending')
    let pushed = 0
    let failed = 0
    if (rows.length > 0) {
      const events = rows.map((row) => ({
        event_uuid: row.event_uuid,
        type: row.event_type,
        payload: JSON.parse(row.payload) as unknown,
      }))
      const reply = await useBridgeClient().request('/api/bridge/sync/push', {
        method: 'POST',
        body: JSON.stringify({ events }),
      })
      if (!reply.ok) throw new Error(`${reply.error.code}: ${reply.error.message}`)
      for (const entry of resultsOf(reply.data)) {
        const eventUuid = String(entry.event_uuid)
        if (entry.ok === true) {
          pushed++
          await invoke('inventory_outbox_complete', {
            eventUuid,
            cloudId: replyCloudId(entry),
            resultJson: JSON.stringify(entry),
          })
        } else {
          failed++
          const error = typeof entry.error === 'string' ? entry.error : 'unknown'
          const message = typeof entry.message === 'string' ? entry.message : ''
          await invoke('inventory_outbox_fail', { eventUuid, error: `${error}: ${message}` })
        }
      }
    }
    await useInventory().refresh()
    return { pushed, failed }
  })
}

/** Replaces the local green coffee data by the tenant's. */
export function overwriteLocal(): Promise<void> {
  return withPassesHeld(async () => {
    await wipeLocalInventory()
    await useInventory().refresh()
  })
}
