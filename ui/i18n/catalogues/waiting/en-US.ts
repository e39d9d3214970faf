// The waiting screen, auto-detection toggle and chart options: English (US), as en-GB.
import enGB from './en-GB'

export default { ...enGB } satisfies typeof enGB
