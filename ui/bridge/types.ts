/** What the desktop shell injects into its page as `window.__BROVIKA__` (frozen). */
export interface ShellBridge {
  /**
   * Resolves with the command's JSON result, object members in the order the native side wrote
   * them; rejects with the error text itself (a string).
   */
  invoke(cmd: string, args?: unknown): Promise<unknown>
  /** Subscribes to a native event; the returned function ends the subscription. */
  listen(event: string, handler: (payload: unknown) => void): (() => void) | Promise<() => void>
}

declare global {
  interface Window {
    __BROVIKA__?: ShellBridge
  }
}
