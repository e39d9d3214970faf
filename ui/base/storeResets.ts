// The page's module-level stores each register here how to return to their state at page load, so
// that a test starts on a fresh page's stores without loading every module again (reloading Vue,
// Vuetify and the catalogues for each case costs seconds on a busy machine). Only tests run them
// (testing/storeResets.ts).
const resets: (() => void)[] = []

/**
 * Called once by a store module as it loads. The resets run in load order, so a store is reset
 * after the stores it reads.
 */
export function registerStoreReset(reset: () => void): void {
  resets.push(reset)
}

/** Every reset registered so far, in load order. */
export function registeredStoreResets(): readonly (() => void)[] {
  return resets
}
