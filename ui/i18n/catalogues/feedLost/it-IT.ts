// The lost-feed banner and stale readouts: Italian.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Nessuna lettura da {device}',
    age: 'Ultima lettura {seconds} s fa',
    detail:
      'Il cronometro della tostatura continua; il grafico lascia un vuoto finché non tornano le letture.',
    unknownDevice: 'la tostatrice',
  },
} satisfies typeof enGB
