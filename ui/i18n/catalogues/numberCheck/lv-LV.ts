// The number fields' refusals and the weigh-out check: Latvian (Latvia).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Tas nav skaitlis: rakstiet, piemēram, {example}',
    whole: 'Ievadiet veselu skaitli',
    above: 'Jābūt lielākam par {min}',
    atLeast: 'Jābūt vismaz {min}',
    atMost: 'Drīkst būt ne vairāk kā {max}',
    minOverMax: 'Minimums ({min}) pārsniedz maksimumu ({max})',
    year: 'Ievadiet gadu ar četriem cipariem, piemēram, 2025',
    roastedAboveZero: 'Grauzdētajam svaram jābūt lielākam par 0',
    greenAboveZero: 'Grauzdēšanas zudumam zaļās kafijas svaram jābūt lielākam par 0',
    roastedOverGreen: 'Grauzdētais svars nevar pārsniegt ievadītās zaļās kafijas svaru ({green})',
    overStock: '{entered} kg ir vairāk, nekā ir partijā ({stock} kg)',
    farOffTarget: '{entered} kg atšķiras no mērķa {target} kg vairāk nekā par {share} %',
    confirmTitle: 'Pārbaudiet svaru',
    confirmAnyway: 'Tomēr atzīmēt partiju kā nosvērtu ar {entered} kg?',
    correct: 'Labot',
    confirm: 'Apstiprināt',
  },
} satisfies typeof enGB
