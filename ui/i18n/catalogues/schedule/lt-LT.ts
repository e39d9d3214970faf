// The schedule's texts: Lithuanian (Lithuania).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Atšaukta',
    complete: 'Baigta',
    roasted: 'Paskrudinta',
    roasting: 'Skrudinama',
    ready: 'Pasverta',
    planning: 'Planuojama',
  },
} satisfies typeof enGB
