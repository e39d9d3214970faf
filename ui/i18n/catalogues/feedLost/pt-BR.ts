// The lost-feed banner and stale readouts: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Sem leituras de {device}',
    age: 'Última leitura há {seconds} s',
    detail:
      'O relógio da torra continua correndo; o gráfico deixa um intervalo até as leituras voltarem.',
    unknownDevice: 'torrador',
  },
} satisfies typeof enGB
