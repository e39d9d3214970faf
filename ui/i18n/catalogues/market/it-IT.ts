// The marketplace texts: Italian (Italy).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vendi',
    sellTooltip: 'Metti in vendita questo lotto sul marketplace di Kalvetra.',
    connectPrompt:
      'La messa in vendita avviene su Kalvetra. Collega Brovika al tuo account Kalvetra per pubblicare questo lotto.',
    offlinePrompt:
      'Sei in modalità offline. Riconnettiti a Kalvetra per mettere in vendita questo lotto.',
    connect: 'Collega a Kalvetra',
    reconnect: 'Riconnetti',
    lot: 'Lotto',
    onHand: 'disponibili',
    lotNotSynced:
      "Questo lotto non è ancora arrivato su Kalvetra. Deve essere sincronizzato prima di poterlo mettere in vendita sul marketplace. Tieni d'occhio l'indicatore di sincronizzazione in attesa nell'intestazione — quando scompare, torna qui e mettilo in vendita.",
    success:
      'Il tuo lotto è ora in vendita sul marketplace di Kalvetra. Gli acquirenti lo vedono subito.',
    weight: 'Peso',
    pricePerKg: 'Prezzo al kg',
    exceeds: 'Puoi mettere in vendita al massimo {onHand} kg di questo lotto.',
    availableFrom: 'Disponibile dal',
    availableFromHint:
      "Lascia vuoto per merce pronta (disponibile subito). Scegli una data futura per un'offerta viaggiante o a termine.",
    clearDate: 'Cancella la data',
    notes: 'Note per gli acquirenti',
    notesPlaceholder: 'Facoltativo. Note di cupping, imballaggio, opzioni di spedizione, ecc.',
    submit: 'Metti in vendita',
  },
  inMarket: {
    title: 'In vendita sul marketplace',
    refresh: 'Aggiorna',
    error: 'Impossibile caricare le tue offerte. Riprova.',
    offlineHint: 'Riconnettiti a Kalvetra per vedere le tue offerte attive sul marketplace.',
    cols: {
      bean: 'Caffè',
      available: 'Disponibile',
      price: 'Prezzo',
      shipsFrom: 'Spedito dal',
      sold: 'Venduto',
    },
    availableNow: 'Disponibile ora',
    withdraw: 'Ritira',
    withdrawTooltip:
      'Togli questa offerta dal marketplace. Il peso torna nel tuo inventario disponibile.',
  },
  buyGreen: {
    filters: {
      search: 'Cerca caffè, origine, produttore…',
      allOrigins: 'Tutte le origini',
      allProcesses: 'Tutti i processi',
      allShipFrom: 'Tutti i paesi di spedizione',
    },
    loading: 'Caricamento…',
    refresh: 'Aggiorna',
    notPairedHint:
      'La consultazione è gratuita. Abbina Brovika a Kalvetra per acquistare un lotto.',
    error: 'Impossibile caricare le offerte. Riprova tra un momento.',
    cols: {
      coffee: 'Caffè',
      origin: 'Origine',
      process: 'Processo',
      sca: 'SCA',
      available: 'Disponibile',
      price: 'Prezzo',
    },
    procureAction: 'Acquista',
    empty:
      'Nessuna offerta corrisponde ai tuoi filtri al momento. Ricontrolla più tardi o amplia la ricerca in Kalvetra.',
    emptyNotPaired:
      'Collega Brovika a un account Kalvetra per vedere le offerte in tempo reale sul marketplace.',
    procure: {
      connectPrompt:
        "L'acquisto invia un ordine al venditore tramite Kalvetra. Prima collega Brovika al tuo account Kalvetra.",
      offlinePrompt:
        'Sei in modalità offline. Riconnettiti a Kalvetra per effettuare questo ordine.',
      connect: 'Collega a Kalvetra',
      reconnect: 'Riconnetti',
      available: 'Disponibile',
      price: 'Prezzo',
      success:
        'Ordine inviato a Kalvetra. Il venditore confermerà i dettagli di spedizione dalla sua parte.',
      amount: 'Quanto acquistare',
      exceeds: 'Solo {kg} kg disponibili in questo lotto.',
      estimatedTotal: 'Totale stimato',
      notes: 'Note per il venditore',
      notesPlaceholder:
        'Facoltativo. Tutto ciò che il venditore dovrebbe sapere su consegna, imballaggio o campionatura.',
      submit: 'Effettua ordine',
    },
  },
} satisfies typeof enGB
