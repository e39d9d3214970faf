// The lost-feed banner and stale readouts: Spanish (Spain).
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Sin lecturas de {device}',
    age: 'Última lectura hace {seconds} s',
    detail:
      'El reloj del tueste sigue corriendo; el gráfico deja un hueco hasta que vuelvan las lecturas.',
    unknownDevice: 'la tostadora',
  },
} satisfies typeof enGB
