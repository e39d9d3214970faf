// The lost-feed banner and stale readouts: Estonian.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Seadmelt {device} ei tule näite',
    age: 'Viimane näit {seconds} s tagasi',
    detail: 'Röstimise kell käib edasi; graafikusse jääb tühimik, kuni näidud taastuvad.',
    unknownDevice: 'röstija',
  },
} satisfies typeof enGB
