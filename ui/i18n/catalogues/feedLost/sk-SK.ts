// The lost-feed banner and stale readouts: Slovak.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Žiadne hodnoty zo zariadenia {device}',
    age: 'Posledná hodnota pred {seconds} s',
    detail: 'Hodiny praženia bežia ďalej; v grafe zostane medzera, kým sa hodnoty nevrátia.',
    unknownDevice: 'pražiaceho stroja',
  },
} satisfies typeof enGB
