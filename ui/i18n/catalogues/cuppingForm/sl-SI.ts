// The cupping form: Slovenian.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Dodaj degustacijo',
      roast: 'Praženje',
      roastPlaceholder: 'Izberite dokončano praženje',
      noRoasts: 'Dokončanih praženj še ni. Najprej dokončajte praženje v razdelku Praženje v živo.',
      ctxBatch: 'Serija',
      ctxDate: 'Datum',
      ctxOperator: 'Operater',
      ctxMachine: 'Stroj',
      date: 'Datum',
      brewMethod: 'Način priprave',
      scoring: 'Ocenjevanje SCA',
      defectTaints: 'Priokusi (skodelice)',
      defectFaults: 'Napake (skodelice)',
      notes: 'Degustacijske opombe',
      save: 'Shrani degustacijo',
      defectInvalid: 'Cele skodelice, 0 ali več',
      brewMethods: {
        cuppingBowl: 'Skleda za cupping',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Francoska stiskalnica',
      },
    },
  },
} satisfies typeof enGB
