// The number fields' refusals and the weigh-out check: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Não é um número: escreva-o como {example}',
    whole: 'Introduza um número inteiro',
    above: 'Tem de ser superior a {min}',
    atLeast: 'Tem de ser pelo menos {min}',
    atMost: 'Tem de ser no máximo {max}',
    minOverMax: 'O mínimo ({min}) é superior ao máximo ({max})',
    year: 'Introduza o ano com quatro algarismos, por exemplo 2025',
    roastedAboveZero: 'O peso torrado tem de ser superior a 0',
    greenAboveZero: 'A perda de torra exige um peso de verde superior a 0',
    roastedOverGreen: 'O peso torrado não pode exceder o peso de verde de entrada ({green})',
    overStock: '{entered} kg é mais do que o lote contém ({stock} kg)',
    farOffTarget: '{entered} kg afasta-se mais de {share} % do objetivo de {target} kg',
    confirmTitle: 'Verificar o peso',
    confirmAnyway: 'Marcar mesmo assim o lote de torra como pesado com {entered} kg?',
    correct: 'Corrigir',
    confirm: 'Confirmar',
  },
} satisfies typeof enGB
