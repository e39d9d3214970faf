// The number fields' refusals and the weigh-out check: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Não é um número: escreva como {example}',
    whole: 'Informe um número inteiro',
    above: 'Deve ser maior que {min}',
    atLeast: 'Deve ser no mínimo {min}',
    atMost: 'Deve ser no máximo {max}',
    minOverMax: 'O mínimo ({min}) é maior que o máximo ({max})',
    year: 'Informe o ano com quatro dígitos, por exemplo 2025',
    roastedAboveZero: 'O peso torrado deve ser maior que 0',
    greenAboveZero: 'A perda na torra exige um peso de verde maior que 0',
    roastedOverGreen: 'O peso torrado não pode exceder o peso de verde de entrada ({green})',
    overStock: '{entered} kg é mais do que o lote contém ({stock} kg)',
    farOffTarget: '{entered} kg se afasta mais de {share}% da meta de {target} kg',
    confirmTitle: 'Confira o peso',
    confirmAnyway: 'Marcar mesmo assim o lote de torra como pesado com {entered} kg?',
    correct: 'Corrigir',
    confirm: 'Confirmar',
  },
} satisfies typeof enGB
