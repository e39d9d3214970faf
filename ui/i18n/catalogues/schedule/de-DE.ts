// The schedule's texts: German (Germany).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Storniert',
    complete: 'Abgeschlossen',
    roasted: 'Geröstet',
    roasting: 'Röstet',
    ready: 'Gewogen',
    planning: 'In Planung',
  },
} satisfies typeof enGB
