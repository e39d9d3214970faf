// The green coffee catalogue's texts: Italian.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sincronizzazione…',
    refresh: 'Aggiorna',
    add: 'Caffè',
    filters: {
      search: 'Cerca nome, paese, varietà…',
      country: 'Paese',
      process: 'Processo',
      supplier: 'Fornitore',
    },
    cols: {
      name: 'Nome',
      country: 'Paese',
      process: 'Processo',
      variety: 'Varietà',
      supplier: 'Fornitore',
      lots: 'Lotti',
      onHand: 'Disponibile',
    },
    empty: 'Ancora nessuna varietà di caffè. Aggiungine una per iniziare.',
    fields: {
      name: 'Nome',
      country: 'Paese',
      process: 'Processo',
      supplier: 'Fornitore',
      newSupplier: 'Nuovo',
      producer: 'Produttore',
      farm: 'Azienda agricola',
      variety: 'Varietà',
      harvestYear: 'Anno di raccolto',
      altitude: 'Altitudine',
      altitudeMin: 'Altitudine (min)',
      altitudeMax: 'Altitudine (max)',
      cuppingScore: 'Punteggio cupping',
      notes: 'Note',
    },
    detail: {
      untitled: 'Caffè senza nome',
      edit: 'Modifica',
      cloudManaged:
        'Questo caffè è sincronizzato con Kalvetra Cloud. Le modifiche fatte qui aggiornano entrambi, anche offline.',
      bagsOnHand: 'Sacchi disponibili',
      noLots:
        'Ancora nessun sacco di questo caffè in magazzino. Usa «Ricevi caffè verde» in Magazzino per registrarne uno.',
      lotNumber: 'Numero di lotto',
      location: 'Ubicazione',
      onHand: 'Disponibile',
      received: 'Ricevuto',
      save: 'Salva modifiche',
      discard: 'Annulla modifiche',
    },
    create: {
      title: 'Aggiungi caffè verde',
      intro:
        'Definisci una nuova varietà di caffè. Salvata in locale e sincronizzata con Kalvetra quando sei online.',
      code: 'Codice caffè',
      codeHint:
        'Codice breve usato nei numeri dei lotti di tostatura (es. EGSH). Si sincronizza con Kalvetra.',
      save: 'Salva caffè',
      pendingSync: 'sincronizzazione in attesa',
    },
  },
} satisfies typeof enGB
