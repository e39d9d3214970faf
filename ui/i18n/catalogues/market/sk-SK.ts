// The marketplace texts: Slovak (Slovakia).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Predať',
    sellTooltip: 'Ponúknuť túto šaržu na trhovisku Kalvetra.',
    connectPrompt:
      'Ponuky na predaj sa zverejňujú v Kalvetra. Pripojte Brovika k svojmu účtu Kalvetra, aby ste mohli túto šaržu zverejniť.',
    offlinePrompt:
      'Ste v režime offline. Znova sa pripojte ku Kalvetra, aby ste mohli túto šaržu ponúknuť.',
    connect: 'Pripojiť ku Kalvetra',
    reconnect: 'Znova pripojiť',
    lot: 'Šarža',
    onHand: 'na sklade',
    lotNotSynced:
      'Táto šarža sa ešte nedostala do Kalvetra. Pred ponúknutím na trhovisku sa musí zosynchronizovať. Sledujte v hlavičke označenie čakajúcej synchronizácie — keď zmizne, vráťte sa a šaržu ponúknite.',
    success: 'Vaša šarža je teraz ponúknutá na trhovisku Kalvetra. Kupujúci ju vidia okamžite.',
    weight: 'Hmotnosť',
    pricePerKg: 'Cena za kg',
    exceeds: 'Z tejto šarže môžete ponúknuť najviac {onHand} kg.',
    availableFrom: 'Dostupné od',
    availableFromHint:
      'Nechajte prázdne pre okamžitú dostupnosť. Vyberte budúci dátum pre tovar na ceste alebo termínovú ponuku.',
    clearDate: 'Vymazať dátum',
    notes: 'Poznámky pre kupujúcich',
    notesPlaceholder: 'Voliteľné. Poznámky z cuppingu, balenie, možnosti dopravy atď.',
    submit: 'Ponúknuť na predaj',
  },
  inMarket: {
    title: 'Ponúknuté na trhovisku',
    refresh: 'Obnoviť',
    error: 'Vaše ponuky sa nepodarilo načítať. Skúste to znova.',
    offlineHint: 'Znova sa pripojte ku Kalvetra, aby ste videli svoje aktívne ponuky na trhovisku.',
    cols: {
      bean: 'Káva',
      available: 'Dostupné',
      price: 'Cena',
      shipsFrom: 'Odoslanie od',
      sold: 'Predané',
    },
    availableNow: 'Dostupné hneď',
    withdraw: 'Stiahnuť',
    withdrawTooltip: 'Stiahnuť túto ponuku z trhoviska. Hmotnosť sa vráti do vašich zásob.',
  },
  buyGreen: {
    filters: {
      search: 'Hľadať kávu, pôvod, producenta…',
      allOrigins: 'Všetky krajiny pôvodu',
      allProcesses: 'Všetky spracovania',
      allShipFrom: 'Všetky krajiny odoslania',
    },
    loading: 'Načítava sa…',
    refresh: 'Obnoviť',
    notPairedHint:
      'Prehliadanie je zadarmo. Prepojte Brovika s Kalvetra, aby ste mohli obstarať šaržu.',
    error: 'Ponuky sa nepodarilo načítať. Skúste to o chvíľu znova.',
    cols: {
      coffee: 'Káva',
      origin: 'Pôvod',
      process: 'Spracovanie',
      sca: 'SCA',
      available: 'Dostupné',
      price: 'Cena',
    },
    procureAction: 'Obstarať',
    empty:
      'Vašim filtrom momentálne nezodpovedajú žiadne ponuky. Skúste to neskôr alebo rozšírte vyhľadávanie v Kalvetra.',
    emptyNotPaired:
      'Pripojte Brovika k účtu Kalvetra, aby ste videli aktuálne ponuky na trhovisku.',
    procure: {
      connectPrompt:
        'Obstaranie odošle predajcovi objednávku cez Kalvetra. Najprv pripojte Brovika k svojmu účtu Kalvetra.',
      offlinePrompt:
        'Ste v režime offline. Znova sa pripojte ku Kalvetra, aby ste mohli zadať túto objednávku.',
      connect: 'Pripojiť ku Kalvetra',
      reconnect: 'Znova pripojiť',
      available: 'Dostupné',
      price: 'Cena',
      success:
        'Objednávka bola odoslaná do Kalvetra. Predajca potvrdí podrobnosti o doprave zo svojej strany.',
      amount: 'Koľko kúpiť',
      exceeds: 'V tejto šarži je dostupných len {kg} kg.',
      estimatedTotal: 'Odhadovaná suma',
      notes: 'Poznámky pre predajcu',
      notesPlaceholder:
        'Voliteľné. Čokoľvek, čo by mal predajca vedieť o doručení, balení alebo vzorkách.',
      submit: 'Zadať objednávku',
    },
  },
} satisfies typeof enGB
