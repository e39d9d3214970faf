// The lost-feed banner and stale readouts: Finnish.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Ei lukemia laitteelta {device}',
    age: 'Viimeisin lukema {seconds} s sitten',
    detail: 'Paahdon kello käy edelleen; kaavioon jää aukko, kunnes lukemat palaavat.',
    unknownDevice: 'paahdin',
  },
} satisfies typeof enGB
