// The schedule's texts: Slovak (Slovakia).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Zrušené',
    complete: 'Dokončené',
    roasted: 'Upražené',
    roasting: 'Praží sa',
    ready: 'Odvážené',
    planning: 'V plánovaní',
  },
} satisfies typeof enGB
