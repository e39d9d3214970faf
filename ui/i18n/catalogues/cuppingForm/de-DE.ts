// The cupping form: German (Germany).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Cupping hinzufügen',
      roast: 'Röstung',
      roastPlaceholder: 'Abgeschlossene Röstung wählen',
      noRoasts:
        'Noch keine abgeschlossenen Röstungen. Schließen Sie zuerst eine Röstung in Live-Röstung ab.',
      ctxBatch: 'Charge',
      ctxDate: 'Datum',
      ctxOperator: 'Bediener',
      ctxMachine: 'Maschine',
      date: 'Datum',
      brewMethod: 'Zubereitung',
      scoring: 'SCA-Bewertung',
      defectTaints: 'Taints (Tassen)',
      defectFaults: 'Fehler (Tassen)',
      notes: 'Verkostungsnotizen',
      save: 'Cupping speichern',
      defectInvalid: 'Ganze Tassen, 0 oder mehr',
      brewMethods: {
        cuppingBowl: 'Cupping-Schale',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'French Press',
      },
    },
  },
} satisfies typeof enGB
