// The lost-feed banner and stale readouts: Dutch.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Geen metingen van {device}',
    age: 'Laatste meting {seconds} s geleden',
    detail: 'De brandklok loopt door; de grafiek laat een gat tot de metingen terugkomen.',
    unknownDevice: 'de brander',
  },
} satisfies typeof enGB
