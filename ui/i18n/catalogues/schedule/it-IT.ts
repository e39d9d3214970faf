// The schedule's texts: Italian (Italy).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Annullato',
    complete: 'Completato',
    roasted: 'Tostato',
    roasting: 'In tostatura',
    ready: 'Pesato',
    planning: 'In pianificazione',
  },
} satisfies typeof enGB
