// The cupping form: Lithuanian.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Pridėti degustaciją',
      roast: 'Skrudinimas',
      roastPlaceholder: 'Pasirinkite baigtą skrudinimą',
      noRoasts:
        'Baigtų skrudinimų dar nėra. Pirmiausia baikite skrudinimą skiltyje Skrudinimas gyvai.',
      ctxBatch: 'Partija',
      ctxDate: 'Data',
      ctxOperator: 'Operatorius',
      ctxMachine: 'Mašina',
      date: 'Data',
      brewMethod: 'Paruošimo būdas',
      scoring: 'SCA vertinimas',
      defectTaints: 'Prieskoniai (puodeliai)',
      defectFaults: 'Defektai (puodeliai)',
      notes: 'Degustacijos pastabos',
      save: 'Išsaugoti degustaciją',
      defectInvalid: 'Sveiki puodeliai, 0 ar daugiau',
      brewMethods: {
        cuppingBowl: 'Degustavimo dubenėlis',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Prancūziškas presas',
      },
    },
  },
} satisfies typeof enGB
