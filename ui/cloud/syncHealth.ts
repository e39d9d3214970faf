// How the last pull of each tenant list went, as the screens and the connection pill tell it: a
// failure is a catalogue key (a sentence in the page's language) with its values, never the
// client's code.
import { computed, shallowRef } from 'vue'
import { registerStoreReset } from '../base/storeResets'
import type { BridgeError } from './useBridgeClient'

export interface SyncFailure {
  key: string
  params: Record<string, string | number>
}

/** The local database refused what the tenant sent. */
export const STORE_REFUSED: SyncFailure = { key: 'syncErrors.storeRefused', params: {} }

export function failureOf(error: BridgeError): SyncFailure {
  switch (error.code) {
    case 'network_error':
      return { key: 'syncErrors.network', params: {} }
    case 'invalid_token':
      return { key: 'syncErrors.token', params: {} }
    case 'server_error':
      return { key: 'syncErrors.server', params: { status: error.status ?? 0 } }
    case 'invalid_response':
      return { key: 'syncErrors.unreadable', params: {} }
    case 'tenant_error':
      return { key: 'syncErrors.reported', params: {} }
    case 'redirect_refused':
      return { key: 'syncErrors.redirect', params: {} }
    case 'no_connection':
      return { key: 'syncErrors.notConnected', params: {} }
  }
}

const failures = shallowRef<ReadonlyMap<string, SyncFailure>>(new Map())

registerStoreReset(() => {
  failures.value = new Map()
})

/** Records how the latest pull of `area` ended: null for a success. */
export function reportSync(area: string, failure: SyncFailure | null): void {
  const next = new Map(failures.value)
  if (failure) next.set(area, failure)
  else next.delete(area)
  failures.value = next
}

const failing = computed<SyncFailure | null>(() => failures.value.values().next().value ?? null)

export function useSyncHealth() {
  return { failing }
}
