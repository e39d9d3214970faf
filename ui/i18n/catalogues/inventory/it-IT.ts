// The inventory texts: Italian.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sincronizzazione…',
    refresh: 'Aggiorna',
    receive: 'Ricevi caffè verde',
    retry: 'Riprova',
    syncFailed: 'Sincronizzazione cloud non riuscita',
    offline: {
      title: 'Lavoro offline',
      body: 'Connettiti a Kalvetra per importare il tuo inventario di caffè verde. Puoi comunque ricevere sacchi in locale: verranno sincronizzati appena ti connetti.',
    },
    filters: {
      search: 'Cerca caffè, fornitore, lotto…',
      country: 'Paese',
      process: 'Processo',
      supplier: 'Fornitore',
      location: 'Ubicazione',
    },
    cols: {
      bean: 'Caffè',
      country: 'Paese',
      process: 'Processo',
      supplier: 'Fornitore',
      lot: 'Lotto',
      location: 'Ubicazione',
      onHand: 'Disponibile',
      status: 'Stato',
    },
    pendingSync: 'Sincronizzazione in attesa',
    synced: 'Sincronizzato',
    discard: 'Scarta',
    discardTooltip: 'Rimuovi questo lotto. Disponibile solo per i lotti non ancora sincronizzati.',
    empty: 'Nessun caffè verde disponibile. Ricevi un sacco per iniziare.',
    discardConfirmTitle: 'Scartare questo lotto?',
    discardConfirmBody:
      "Questo lotto non è ancora stato sincronizzato con Kalvetra. Scartandolo si rimuovono la riga locale e l'evento di sincronizzazione in coda. Nessun dato lascia il tuo dispositivo.",
    discardConfirmAction: 'Scarta lotto',
  },
  dialogs: {
    receiveGreens: {
      title: 'Ricevi caffè verde',
      offlineNote:
        'Sei offline. Lo salviamo in locale e lo inviamo a Kalvetra quando ti riconnetti.',
      bean: 'Caffè',
      untitledBean: 'Caffè senza nome',
      pendingSync: 'sincronizzazione in attesa',
      weight: 'Peso',
      received: 'Ricevuto',
      location: 'Ubicazione di magazzino',
      locationPlaceholder: "Scegli un'ubicazione di magazzino",
      locationsManagedInCloud:
        'Le ubicazioni di magazzino si gestiscono in Kalvetra Cloud. Aggiungile lì per vederle qui.',
      lotNumber: 'Numero di lotto',
      lotNumberPlaceholder: 'Riferimento di lotto facoltativo',
      notes: 'Note',
      receive: 'Ricevi',
    },
    inventoryLot: {
      lot: 'Lotto',
      bean: 'Caffè',
      supplier: 'Fornitore',
      onHand: 'Disponibile',
      received: 'Ricevuto',
      editDetails: 'Modifica dettagli',
      lotNumber: 'Numero di lotto',
      location: 'Ubicazione di magazzino',
      locationPlaceholder: "Scegli un'ubicazione",
      notes: 'Note',
      save: 'Salva modifiche',
      actions: 'Azioni',
      writeoff: 'Scarica peso',
      delete: 'Elimina lotto',
      writeoffBlurb:
        'Detrai parte del peso di questo lotto per deterioramento, campioni o qualsiasi altro motivo per cui il sacco non è più in inventario. Saldo attuale: {onHand} kg.',
      writeoffAmount: 'Quantità da scaricare',
      writeoffExceeds: 'Non puoi scaricare più del saldo attuale ({onHand} kg).',
      reason: 'Motivo',
      reasonPlaceholder: 'Deterioramento, campione, versato…',
      writeoffAction: 'Scarica',
      deleteConfirmTitle: 'Eliminare questo lotto?',
      deleteConfirmBody:
        "Il lotto verrà rimosso dall'inventario locale e un evento di eliminazione verrà inviato a Kalvetra alla riconnessione. Non è possibile annullare in Brovika.",
      deleteConfirmAction: 'Elimina lotto',
    },
  },
} satisfies typeof enGB
