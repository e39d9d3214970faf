// The lost-feed banner and stale readouts: German (Germany).
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Keine Messwerte von {device}',
    age: 'Letzter Messwert vor {seconds} s',
    detail: 'Die Röstuhr läuft weiter; das Diagramm lässt eine Lücke, bis wieder Messwerte kommen.',
    unknownDevice: 'dem Röster',
  },
} satisfies typeof enGB
