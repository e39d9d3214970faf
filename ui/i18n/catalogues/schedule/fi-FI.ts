// The schedule's texts: Finnish (Finland).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Peruttu',
    complete: 'Valmis',
    roasted: 'Paahdettu',
    roasting: 'Paahdossa',
    ready: 'Punnittu',
    planning: 'Suunnitteilla',
  },
} satisfies typeof enGB
