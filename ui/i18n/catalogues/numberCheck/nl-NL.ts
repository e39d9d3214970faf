// The number fields' refusals and the weigh-out check: Dutch (Netherlands).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Geen getal: schrijf het als {example}',
    whole: 'Voer een geheel getal in',
    above: 'Moet groter zijn dan {min}',
    atLeast: 'Moet minstens {min} zijn',
    atMost: 'Mag hoogstens {max} zijn',
    minOverMax: 'Het minimum ({min}) ligt boven het maximum ({max})',
    year: 'Voer het jaar in met vier cijfers, bijvoorbeeld 2025',
    roastedAboveZero: 'Het gebrande gewicht moet groter zijn dan 0',
    greenAboveZero: 'Voor brandverlies moet het groene gewicht groter zijn dan 0',
    roastedOverGreen:
      'Het gebrande gewicht mag het ingezette groene gewicht ({green}) niet overschrijden',
    overStock: '{entered} kg is meer dan de partij bevat ({stock} kg)',
    farOffTarget: '{entered} kg wijkt meer dan {share}% af van het doel van {target} kg',
    confirmTitle: 'Gewicht controleren',
    confirmAnyway: 'Batch toch als afgewogen markeren met {entered} kg?',
    correct: 'Corrigeren',
    confirm: 'Bevestigen',
  },
} satisfies typeof enGB
