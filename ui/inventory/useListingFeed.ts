// A marketplace list while its component is shown: fetched when shown, again on each change notice
// of the market and on reconnect (while connected); the registrations end when it is hidden.
import { ref, shallowRef } from 'vue'
import type { Ref } from 'vue'
import { useBridgeClient, useConnection } from '../cloud'
import { followCloud } from '../cloud/followCloud'
import type { BridgeErrorCode } from '../cloud'
import { loadConnectionState } from '../cloud/connectionState'
import { readEach, readListing } from '../cloud/tenantRecords'
import { whileShown } from '../shared/shownScreen'
import { listingsOf, MARKET_TABLE } from './market'

export interface ListingFeed<T> {
  listings: Ref<T[]>
  loading: Ref<boolean>
  /** Records of the last answer that could not be read. */
  skipped: Ref<number>
  /** The code of the last failure, cleared by the next success. */
  error: Ref<BridgeErrorCode | null>
  fetch: () => Promise<void>
}

export function useListingFeed<T>(
  path: string,
  { connectedOnly }: { connectedOnly: boolean },
): ListingFeed<T> {
  const connection = useConnection()
  const client = useBridgeClient()
  const listings = shallowRef<T[]>([])
  const loading = ref(false)
  const skipped = ref(0)
  const error = ref<BridgeErrorCode | null>(null)
  // Fetches may overlap (a notice during a refresh): only the latest one's answer is kept.
  let latest = 0
  let running = 0

  async function fetch(): Promise<void> {
    const mine = ++latest
    if (connectedOnly) {
      // Not connected until the token is known, which a fresh page learns after a while.
      await loadConnectionState()
      if (!connection.isConnected.value) {
        if (mine === latest) listings.value = []
        return
      }
    }
    running++
    loading.value = true
    const result = await client.request(path)
    running--
    loading.value = running > 0
    if (mine !== latest) return
    if (!result.ok) {
      if (result.error.code !== 'no_connection') error.value = result.error.code
      return
    }
    error.value = null
    const checked = readEach(listingsOf<unknown>(result.data), readListing)
    skipped.value = checked.skipped
    listings.value = checked.rows as T[]
  }

  let stop: (() => void) | null = null
  whileShown(
    () => {
      void fetch()
      stop = followCloud({ pull: fetch, tables: [MARKET_TABLE], reconnect: true, connected: false })
    },
    () => {
      stop?.()
      stop = null
    },
  )

  return { listings, loading, skipped, error, fetch }
}
