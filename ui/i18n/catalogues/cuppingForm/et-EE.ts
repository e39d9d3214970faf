// The cupping form: Estonian.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Lisa degusteerimine',
      roast: 'Röst',
      roastPlaceholder: 'Vali lõpetatud röst',
      noRoasts: 'Lõpetatud röste veel pole. Lõpeta kõigepealt röst vaates Reaalajas röst.',
      ctxBatch: 'Partii',
      ctxDate: 'Kuupäev',
      ctxOperator: 'Operaator',
      ctxMachine: 'Masin',
      date: 'Kuupäev',
      brewMethod: 'Valmistusviis',
      scoring: 'SCA hindamine',
      defectTaints: 'Kõrvalmaitsed (tassi)',
      defectFaults: 'Vead (tassi)',
      notes: 'Degusteerimismärkmed',
      save: 'Salvesta degusteerimine',
      defectInvalid: 'Täistassid, 0 või rohkem',
      brewMethods: {
        cuppingBowl: 'Kuppimiskauss',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Prantsuse press',
      },
    },
  },
} satisfies typeof enGB
