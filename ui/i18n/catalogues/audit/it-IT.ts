// The texts of Preferences' audit log section: Italian.
import type enGB from './en-GB'

export default {
  subtitle: 'Ogni modifica a magazzino e programma della tua torrefazione, da Brovika e dal web.',
  notConnectedTitle: 'Connettiti per vedere il registro attività',
  notConnectedText:
    'Il registro attività è conservato su Kalvetra. Connetti questa installazione di Brovika per scaricare la cronologia.',
  filterPlaceholder: 'Tutti i tipi di evento',
  refresh: 'Aggiorna',
  cols: {
    when: 'Quando',
    event: 'Evento',
    details: 'Dettagli',
    source: 'Origine',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Ancora nessuna voce',
  emptyText:
    'Appena inizierai a ricevere caffè verde, programmare tostature e gestire lotti, ogni modifica comparirà qui.',
  types: {
    receive: 'Verde ricevuto',
    lotUpdate: 'Lotto modificato',
    lotWriteoff: 'Lotto stralciato',
    lotDelete: 'Lotto eliminato',
    beanUpsert: 'Chicco aggiunto',
    supplierUpsert: 'Fornitore aggiunto',
    scheduleCreate: 'Tostatura programmata',
    scheduleWeighedOut: 'Tostatura pesata',
  },
} satisfies typeof enGB
