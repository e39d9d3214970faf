// The lost-feed banner and stale readouts: Greek.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Καμία μέτρηση από {device}',
    age: 'Τελευταία μέτρηση πριν από {seconds} δευτ.',
    detail:
      'Το χρονόμετρο του ψησίματος συνεχίζει· το διάγραμμα αφήνει κενό μέχρι να επανέλθουν οι μετρήσεις.',
    unknownDevice: 'τον φρυγανιστή',
  },
} satisfies typeof enGB
