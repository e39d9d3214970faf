// The lost-feed banner and stale readouts: Lithuanian.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Nėra rodmenų iš {device}',
    age: 'Paskutinis rodmuo prieš {seconds} s',
    detail: 'Skrudinimo laikrodis eina toliau; grafike liks tarpas, kol rodmenys grįš.',
    unknownDevice: 'skrudintuvo',
  },
} satisfies typeof enGB
