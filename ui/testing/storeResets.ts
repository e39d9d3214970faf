import { registeredStoreResets } from '../base/storeResets'

/**
 * Returns every store loaded so far to its state at page load, as read from the local-storage
 * mirror, the browser and the shell now in place.
 */
export function resetStores(): void {
  for (const reset of registeredStoreResets()) reset()
}
