// The lost-feed banner and stale readouts: Slovenian.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Ni meritev iz naprave {device}',
    age: 'Zadnja meritev pred {seconds} s',
    detail: 'Ura praženja teče naprej; graf pusti vrzel, dokler se meritve ne vrnejo.',
    unknownDevice: 'pražilnika',
  },
} satisfies typeof enGB
