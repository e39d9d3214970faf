// The schedule's texts: Dutch (Netherlands).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Geannuleerd',
    complete: 'Voltooid',
    roasted: 'Gebrand',
    roasting: 'Bezig met branden',
    ready: 'Gewogen',
    planning: 'In planning',
  },
} satisfies typeof enGB
