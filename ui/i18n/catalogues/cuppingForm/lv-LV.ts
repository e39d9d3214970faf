// The cupping form: Latvian.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Pievienot degustāciju',
      roast: 'Grauzdējums',
      roastPlaceholder: 'Izvēlieties pabeigtu grauzdējumu',
      noRoasts:
        'Pabeigtu grauzdējumu vēl nav. Vispirms pabeidziet grauzdējumu sadaļā Grauzdēšana tagad.',
      ctxBatch: 'Partija',
      ctxDate: 'Datums',
      ctxOperator: 'Operators',
      ctxMachine: 'Iekārta',
      date: 'Datums',
      brewMethod: 'Pagatavošanas metode',
      scoring: 'SCA vērtējums',
      defectTaints: 'Piegaršas (tases)',
      defectFaults: 'Defekti (tases)',
      notes: 'Degustācijas piezīmes',
      save: 'Saglabāt degustāciju',
      defectInvalid: 'Veselas tases, 0 vai vairāk',
      brewMethods: {
        cuppingBowl: 'Kapinga bļoda',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Franču prese',
      },
    },
  },
} satisfies typeof enGB
