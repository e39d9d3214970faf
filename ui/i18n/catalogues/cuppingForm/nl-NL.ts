// The cupping form: Dutch.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Cupping toevoegen',
      roast: 'Branding',
      roastPlaceholder: 'Kies een voltooide branding',
      noRoasts: 'Nog geen voltooide brandingen. Voltooi eerst een branding in Live branden.',
      ctxBatch: 'Batch',
      ctxDate: 'Datum',
      ctxOperator: 'Operator',
      ctxMachine: 'Machine',
      date: 'Datum',
      brewMethod: 'Zetmethode',
      scoring: 'SCA-score',
      defectTaints: 'Bijsmaken (kopjes)',
      defectFaults: 'Gebreken (kopjes)',
      notes: 'Proefnotities',
      save: 'Cupping opslaan',
      defectInvalid: 'Hele kopjes, 0 of meer',
      brewMethods: {
        cuppingBowl: 'Cuppingkom',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Cafetière',
      },
    },
  },
} satisfies typeof enGB
