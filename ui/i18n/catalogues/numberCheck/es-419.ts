// The number fields' refusals and the weigh-out check: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'No es un número: escríbelo como {example}',
    whole: 'Ingresa un número entero',
    above: 'Debe ser mayor que {min}',
    atLeast: 'Debe ser al menos {min}',
    atMost: 'Debe ser como máximo {max}',
    minOverMax: 'El mínimo ({min}) es mayor que el máximo ({max})',
    year: 'Ingresa el año con cuatro dígitos, por ejemplo 2025',
    roastedAboveZero: 'El peso tostado debe ser mayor que 0',
    greenAboveZero: 'La merma de tueste requiere un peso de verde mayor que 0',
    roastedOverGreen: 'El peso tostado no puede superar el peso de verde de entrada ({green})',
    overStock: '{entered} kg es más de lo que contiene el lote ({stock} kg)',
    farOffTarget: '{entered} kg se desvía más de un {share} % del objetivo de {target} kg',
    confirmTitle: 'Revisa el peso',
    confirmAnyway: '¿Marcar de todos modos el lote de tueste como pesado con {entered} kg?',
    correct: 'Corregir',
    confirm: 'Confirmar',
  },
} satisfies typeof enGB
