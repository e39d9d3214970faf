// The schedule's texts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Cancelado',
    complete: 'Concluído',
    roasted: 'Torrado',
    roasting: 'Torrando',
    ready: 'Pesado',
    planning: 'Em planejamento',
  },
} satisfies typeof enGB
