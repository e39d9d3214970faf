// The roasts screen and its dialogs: Italian.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Ancora nessuna tostatura completata. Avvia una tostatura dalla Programmazione.',
    filters: {
      searchPlaceholder: 'Cerca tostature…',
      coffeeAll: 'Tutti i caffè',
      operatorAll: 'Tutti gli operatori',
      machineAll: 'Tutte le macchine',
      profileAll: 'Tutti i profili',
    },
    cols: {
      batch: 'Lotto',
      date: 'Data',
      coffee: 'Caffè',
      profile: 'Profilo',
      machine: 'Macchina',
      operator: 'Operatore',
      in: 'Ingresso',
      out: 'Uscita',
      loss: 'Calo',
      duration: 'Durata',
      score: 'Punteggio',
    },
    detail: {
      noCurveTitle: 'Nessuna curva di tostatura registrata',
      noCurveBody:
        'Questa tostatura non ha dati di temperatura. Le curve vengono registrate quando la tostatura avviene con una macchina collegata o con il simulatore integrato.',
      turningPoint: 'Punto di inversione',
      totalTime: 'Tempo totale',
      devRatio: 'Rapporto di sviluppo',
      notes: 'Note',
      targetMissing: 'Il riferimento {name} non è più su questo computer.',
      targetLoading: 'Caricamento del riferimento {name}…',
      compare: 'Confronta',
      compareTitle: 'Confronta tostature',
      compareScopeAll: 'Tutte le tostature di questo caffè',
      compareScopeMachine: 'Ultime {count} su questa macchina',
      compareScopeRecent: '{count} più recenti',
      compareShowRecent: 'Solo recenti',
      compareShowAll: 'Mostra tutte ({count})',
      compareEmpty: 'Ancora nessun’altra tostatura di questo caffè.',
      compareProfileTag: 'Profilo di riferimento',
      compareLimit:
        'Confrontare fino a {max} curve mantiene il grafico leggibile. Deseleziona una curva per sostituirla.',
      untitled: 'Tostatura senza titolo',
    },
    events: 'Eventi',
    saveAsProfile: 'Salva come profilo',
    addCupping: 'Aggiungi cupping',
  },
  roast: {
    events: {
      charge: 'Carico',
      dryEnd: 'Fine essiccazione',
      firstCrackStart: 'Primo crack',
      firstCrackEnd: 'Fine primo crack',
      secondCrackStart: 'Secondo crack',
      secondCrackEnd: 'Fine secondo crack',
      drop: 'Scarico',
      coolingEnd: 'Fine raffreddamento',
    },
    live: {
      targetLegend: 'Riferimento: {name}',
    },
  },
} satisfies typeof enGB
