// The live session's stores: recording, event detection, the roast journal and its check for a
// roast a crash interrupted. They run whatever screen is shown and load just after the first one.
import { useEventDetection } from '../live/eventDetection'
import { useRoastSession } from '../live/useRoastSession'
import { checkInterruptedRoast, startRoastJournal } from '../live/roastJournal'

export { offer, stopRoastJournal } from '../live/roastJournal'

export function startLiveSession(): void {
  useEventDetection().start()
  useRoastSession()
  startRoastJournal()
  void checkInterruptedRoast()
}
