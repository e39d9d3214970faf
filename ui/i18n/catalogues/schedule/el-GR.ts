// The schedule's texts: Greek (Greece).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Ακυρώθηκε',
    complete: 'Ολοκληρώθηκε',
    roasted: 'Ψήθηκε',
    roasting: 'Σε ψήσιμο',
    ready: 'Ζυγίστηκε',
    planning: 'Σε προγραμματισμό',
  },
} satisfies typeof enGB
