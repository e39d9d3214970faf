// A burst of triggers for work that fetches the latest state needs only the run in flight and
// one after it: that one sees every change the burst announced. Nothing queues beyond a count.

/**
 * A trigger for `work`: at most one run at a time; triggers while it runs fold into one more
 * run after it. The promise settles once no run is due. A failed run is logged and ends no
 * later run, so the trigger keeps working.
 */
export function coalesced(work: () => unknown, name: string): () => Promise<void> {
  let running: Promise<void> | null = null
  let triggers = 0
  const loop = async () => {
    try {
      let seen: number
      do {
        seen = triggers
        try {
          await work()
        } catch (error) {
          console.warn(`[${name}] refresh failed`, error)
        }
      } while (seen !== triggers)
    } finally {
      running = null
    }
  }
  return () => {
    triggers++
    running ??= loop()
    return running
  }
}
