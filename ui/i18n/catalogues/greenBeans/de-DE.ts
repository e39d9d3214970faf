// The green coffee catalogue's texts: German (Germany).
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Synchronisiere…',
    refresh: 'Aktualisieren',
    add: 'Rohkaffee',
    filters: {
      search: 'Name, Land, Varietät suchen…',
      country: 'Land',
      process: 'Aufbereitung',
      supplier: 'Lieferant',
    },
    cols: {
      name: 'Name',
      country: 'Land',
      process: 'Aufbereitung',
      variety: 'Varietät',
      supplier: 'Lieferant',
      lots: 'Partien',
      onHand: 'Bestand',
    },
    empty: 'Noch keine Rohkaffeesorten. Legen Sie eine an, um zu beginnen.',
    fields: {
      name: 'Name',
      country: 'Land',
      process: 'Aufbereitung',
      supplier: 'Lieferant',
      newSupplier: 'Neu',
      producer: 'Produzent',
      farm: 'Farm',
      variety: 'Varietät',
      harvestYear: 'Erntejahr',
      altitude: 'Höhe',
      altitudeMin: 'Höhe (min.)',
      altitudeMax: 'Höhe (max.)',
      cuppingScore: 'Cupping-Punktzahl',
      notes: 'Notizen',
    },
    detail: {
      untitled: 'Unbenannter Rohkaffee',
      edit: 'Bearbeiten',
      cloudManaged:
        'Dieser Rohkaffee ist mit Kalvetra Cloud synchronisiert. Ihre Änderungen hier gelten für beide, auch offline.',
      bagsOnHand: 'Säcke auf Lager',
      noLots:
        'Noch keine Säcke dieses Rohkaffees im Lager. Buchen Sie einen im Lagerbestand mit „Rohkaffee einbuchen“ ein.',
      lotNumber: 'Partienummer',
      location: 'Lagerort',
      onHand: 'Bestand',
      received: 'Eingegangen',
      save: 'Änderungen speichern',
      discard: 'Verwerfen',
    },
    create: {
      title: 'Rohkaffee anlegen',
      intro:
        'Legen Sie eine neue Rohkaffeesorte an. Wird lokal gespeichert und mit Kalvetra synchronisiert, sobald Sie online sind.',
      code: 'Kaffeekürzel',
      codeHint: 'Kurzes Kürzel in Chargennummern (z. B. EGSH). Wird mit Kalvetra synchronisiert.',
      save: 'Rohkaffee speichern',
      pendingSync: 'Synchronisierung ausstehend',
    },
  },
} satisfies typeof enGB
