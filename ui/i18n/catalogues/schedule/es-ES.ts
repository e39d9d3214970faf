// The schedule's texts: Spanish (Spain).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Cancelado',
    complete: 'Completado',
    roasted: 'Tostado',
    roasting: 'Tostando',
    ready: 'Pesado',
    planning: 'En planificación',
  },
} satisfies typeof enGB
