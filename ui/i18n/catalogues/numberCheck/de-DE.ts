// The number fields' refusals and the weigh-out check: German (Germany).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Keine gültige Zahl – bitte so schreiben: {example}',
    whole: 'Geben Sie eine ganze Zahl ein',
    above: 'Muss größer als {min} sein',
    atLeast: 'Muss mindestens {min} sein',
    atMost: 'Darf höchstens {max} sein',
    minOverMax: 'Das Minimum ({min}) liegt über dem Maximum ({max})',
    year: 'Geben Sie das Jahr vierstellig ein, z. B. 2025',
    roastedAboveZero: 'Das Röstgewicht muss größer als 0 sein',
    greenAboveZero: 'Für einen Röstverlust muss das Rohkaffeegewicht größer als 0 sein',
    roastedOverGreen:
      'Das Röstgewicht darf das eingewogene Rohkaffeegewicht ({green}) nicht übersteigen',
    overStock: '{entered} kg sind mehr, als die Partie enthält ({stock} kg)',
    farOffTarget: '{entered} kg weichen um mehr als {share} % vom Ziel ({target} kg) ab',
    confirmTitle: 'Gewicht prüfen',
    confirmAnyway: 'Charge trotzdem mit {entered} kg als abgewogen markieren?',
    correct: 'Korrigieren',
    confirm: 'Bestätigen',
  },
} satisfies typeof enGB
