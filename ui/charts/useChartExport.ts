// The one chart that can be saved as an image: the mounted live chart registers a function that
// renders it as a PNG data URL.
import { registerStoreReset } from '../base/storeResets'

export type ChartImageProvider = () => string

let provider: ChartImageProvider | null = null

registerStoreReset(() => {
  provider = null
})

export interface ChartExport {
  setProvider: (fn: ChartImageProvider) => void
  /** Clears only when fn is still the registered one, so a late unmount cannot drop its successor. */
  clearProvider: (fn: ChartImageProvider) => void
  /** The PNG data URL, or null when no chart is registered or it fails to render. */
  capture: () => string | null
}

const store: ChartExport = {
  setProvider(fn) {
    provider = fn
  },
  clearProvider(fn) {
    if (provider === fn) provider = null
  },
  capture() {
    if (!provider) return null
    try {
      return provider()
    } catch (error) {
      console.error('[useChartExport] capture failed', error)
      return null
    }
  },
}

export function useChartExport(): ChartExport {
  return store
}
