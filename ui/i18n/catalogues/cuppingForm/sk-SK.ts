// The cupping form: Slovak.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Pridať degustáciu',
      roast: 'Praženie',
      roastPlaceholder: 'Vyberte dokončené praženie',
      noRoasts:
        'Zatiaľ žiadne dokončené praženia. Najprv dokončite praženie v časti Praženie naživo.',
      ctxBatch: 'Šarža',
      ctxDate: 'Dátum',
      ctxOperator: 'Operátor',
      ctxMachine: 'Stroj',
      date: 'Dátum',
      brewMethod: 'Spôsob prípravy',
      scoring: 'Hodnotenie SCA',
      defectTaints: 'Pachute (šálky)',
      defectFaults: 'Chyby (šálky)',
      notes: 'Degustačné poznámky',
      save: 'Uložiť degustáciu',
      defectInvalid: 'Celé šálky, 0 alebo viac',
      brewMethods: {
        cuppingBowl: 'Cuppingová miska',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Francúzsky lis',
      },
    },
  },
} satisfies typeof enGB
