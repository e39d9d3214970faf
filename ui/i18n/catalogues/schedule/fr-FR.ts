// The schedule's texts: French (France).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Annulé',
    complete: 'Terminé',
    roasted: 'Torréfié',
    roasting: 'En torréfaction',
    ready: 'Pesé',
    planning: 'En planification',
  },
} satisfies typeof enGB
