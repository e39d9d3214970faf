// The number fields' refusals and the weigh-out check: English (US), the same words as en-GB.
import enGB from './en-GB'

export default { ...enGB } satisfies typeof enGB
