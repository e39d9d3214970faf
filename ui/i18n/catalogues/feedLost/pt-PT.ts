// The lost-feed banner and stale readouts: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Sem leituras de {device}',
    age: 'Última leitura há {seconds} s',
    detail:
      'O relógio da torra continua a contar; o gráfico deixa um intervalo até as leituras voltarem.',
    unknownDevice: 'torrador',
  },
} satisfies typeof enGB
