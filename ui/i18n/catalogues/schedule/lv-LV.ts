// The schedule's texts: Latvian (Latvia).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Atcelts',
    complete: 'Pabeigts',
    roasted: 'Apgrauzdēts',
    roasting: 'Grauzdē',
    ready: 'Nosvērts',
    planning: 'Plānošanā',
  },
} satisfies typeof enGB
