// The schedule's texts: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Cancelado',
    complete: 'Completo',
    roasted: 'Tostado',
    roasting: 'Tostando',
    ready: 'Pesado',
    planning: 'En planificación',
  },
} satisfies typeof enGB
