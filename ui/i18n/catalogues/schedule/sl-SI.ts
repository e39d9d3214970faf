// The schedule's texts: Slovenian (Slovenia).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Preklicano',
    complete: 'Končano',
    roasted: 'Praženo',
    roasting: 'Se praži',
    ready: 'Stehtano',
    planning: 'V načrtovanju',
  },
} satisfies typeof enGB
