// The lost-feed banner and stale readouts: English (US), the same words as en-GB.
import enGB from './en-GB'

export default { ...enGB } satisfies typeof enGB
