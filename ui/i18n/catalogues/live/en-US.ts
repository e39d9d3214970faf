// The developer simulator's controls in the dev toolbar: English (US), the same words as en-GB.
import enGB from './en-GB'

export default { ...enGB } satisfies typeof enGB
