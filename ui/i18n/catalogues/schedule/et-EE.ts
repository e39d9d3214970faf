// The schedule's texts: Estonian (Estonia).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Tühistatud',
    complete: 'Valmis',
    roasted: 'Röstitud',
    roasting: 'Röstimisel',
    ready: 'Kaalutud',
    planning: 'Planeerimisel',
  },
} satisfies typeof enGB
