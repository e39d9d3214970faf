// The number fields' refusals and the weigh-out check: Italian (Italy).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Non è un numero: scrivilo come {example}',
    whole: 'Inserisci un numero intero',
    above: 'Deve essere maggiore di {min}',
    atLeast: 'Deve essere almeno {min}',
    atMost: 'Deve essere al massimo {max}',
    minOverMax: 'Il minimo ({min}) supera il massimo ({max})',
    year: 'Inserisci l’anno con quattro cifre, ad esempio 2025',
    roastedAboveZero: 'Il peso tostato deve essere maggiore di 0',
    greenAboveZero: 'Il calo di tostatura richiede un peso del verde maggiore di 0',
    roastedOverGreen: 'Il peso tostato non può superare il peso del verde in entrata ({green})',
    overStock: '{entered} kg sono più di quanto contenga il lotto ({stock} kg)',
    farOffTarget: '{entered} kg si discostano di oltre il {share}% dall’obiettivo di {target} kg',
    confirmTitle: 'Controlla il peso',
    confirmAnyway: 'Segnare comunque la tostatura come pesata a {entered} kg?',
    correct: 'Correggi',
    confirm: 'Conferma',
  },
} satisfies typeof enGB
