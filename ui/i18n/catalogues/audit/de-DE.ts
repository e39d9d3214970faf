// The texts of Preferences' audit log section: German (Germany).
import type enGB from './en-GB'

export default {
  subtitle: 'Jede Änderung an Lager und Röstplan Ihrer Rösterei, aus Brovika und aus dem Web.',
  notConnectedTitle: 'Verbinden, um das Audit-Protokoll zu sehen',
  notConnectedText:
    'Das Audit-Protokoll liegt in Kalvetra. Verbinden Sie diese Brovika-Installation, um den Verlauf abzurufen.',
  filterPlaceholder: 'Alle Ereignistypen',
  refresh: 'Aktualisieren',
  cols: {
    when: 'Wann',
    event: 'Ereignis',
    details: 'Details',
    source: 'Quelle',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Noch keine Audit-Einträge',
  emptyText:
    'Sobald Sie Rohkaffee empfangen, Röstungen planen und Chargen verwalten, erscheint hier jede Änderung.',
  types: {
    receive: 'Rohkaffee empfangen',
    lotUpdate: 'Charge bearbeitet',
    lotWriteoff: 'Charge abgeschrieben',
    lotDelete: 'Charge gelöscht',
    beanUpsert: 'Bohne hinzugefügt',
    supplierUpsert: 'Lieferant hinzugefügt',
    scheduleCreate: 'Röstung geplant',
    scheduleWeighedOut: 'Röstung ausgewogen',
  },
} satisfies typeof enGB
