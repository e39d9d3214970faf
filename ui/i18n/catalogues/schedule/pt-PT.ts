// The schedule's texts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Cancelado',
    complete: 'Concluído',
    roasted: 'Torrado',
    roasting: 'A torrar',
    ready: 'Pesado',
    planning: 'Em planeamento',
  },
} satisfies typeof enGB
