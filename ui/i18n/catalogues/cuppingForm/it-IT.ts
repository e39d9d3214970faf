// The cupping form: Italian.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Aggiungi cupping',
      roast: 'Tostatura',
      roastPlaceholder: 'Scegli una tostatura completata',
      noRoasts: 'Nessuna tostatura completata. Completa prima una tostatura in Tostatura live.',
      ctxBatch: 'Lotto',
      ctxDate: 'Data',
      ctxOperator: 'Operatore',
      ctxMachine: 'Macchina',
      date: 'Data',
      brewMethod: 'Metodo di estrazione',
      scoring: 'Punteggio SCA',
      defectTaints: 'Difetti lievi (tazze)',
      defectFaults: 'Difetti gravi (tazze)',
      notes: 'Note di degustazione',
      save: 'Salva cupping',
      defectInvalid: 'Tazze intere, 0 o più',
      brewMethods: {
        cuppingBowl: 'Ciotola da cupping',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Caffettiera a pistone',
      },
    },
  },
} satisfies typeof enGB
