// The marketplace texts: Slovenian (Slovenia).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Prodaj',
    sellTooltip: 'Ponudite to serijo na tržnici Kalvetra.',
    connectPrompt:
      'Ponudbe za prodajo se objavijo v Kalvetri. Povežite Brovika s svojim računom Kalvetra, da objavite to serijo.',
    offlinePrompt:
      'Ste v načinu brez povezave. Znova se povežite s Kalvetra, da ponudite to serijo.',
    connect: 'Poveži s Kalvetra',
    reconnect: 'Znova poveži',
    lot: 'Serija',
    onHand: 'na zalogi',
    lotNotSynced:
      'Ta serija še ni prispela v Kalvetro. Preden jo lahko ponudite na tržnici, mora biti sinhronizirana. Spremljajte oznako čakajoče sinhronizacije v glavi — ko izgine, se vrnite in jo ponudite.',
    success: 'Vaša serija je zdaj ponujena na tržnici Kalvetra. Kupci jo vidijo takoj.',
    weight: 'Teža',
    pricePerKg: 'Cena na kg',
    exceeds: 'Iz te serije lahko ponudite največ {onHand} kg.',
    availableFrom: 'Na voljo od',
    availableFromHint:
      'Pustite prazno za takojšnjo dobavo (na voljo zdaj). Izberite prihodnji datum za blago na poti ali terminsko ponudbo.',
    clearDate: 'Počisti datum',
    notes: 'Opombe za kupce',
    notesPlaceholder: 'Neobvezno. Opombe s cuppinga, pakiranje, možnosti pošiljanja itd.',
    submit: 'Ponudi v prodajo',
  },
  inMarket: {
    title: 'Ponujeno na tržnici',
    refresh: 'Osveži',
    error: 'Vaših ponudb ni bilo mogoče naložiti. Poskusite znova.',
    offlineHint: 'Znova se povežite s Kalvetra, da vidite svoje aktivne ponudbe na tržnici.',
    cols: {
      bean: 'Kava',
      available: 'Na voljo',
      price: 'Cena',
      shipsFrom: 'Pošiljanje od',
      sold: 'Prodano',
    },
    availableNow: 'Na voljo zdaj',
    withdraw: 'Umakni',
    withdrawTooltip: 'Umaknite to ponudbo s tržnice. Teža se vrne v vašo zalogo.',
  },
  buyGreen: {
    filters: {
      search: 'Iščite kavo, poreklo, pridelovalca…',
      allOrigins: 'Vsa porekla',
      allProcesses: 'Vse obdelave',
      allShipFrom: 'Vse države pošiljanja',
    },
    loading: 'Nalaganje…',
    refresh: 'Osveži',
    notPairedHint: 'Brskanje je brezplačno. Povežite Brovika s Kalvetra, da nabavite serijo.',
    error: 'Ponudb ni bilo mogoče naložiti. Poskusite znova čez trenutek.',
    cols: {
      coffee: 'Kava',
      origin: 'Poreklo',
      process: 'Obdelava',
      sca: 'SCA',
      available: 'Na voljo',
      price: 'Cena',
    },
    procureAction: 'Nabavi',
    empty:
      'Trenutno nobena ponudba ne ustreza vašim filtrom. Preverite pozneje ali razširite iskanje v Kalvetri.',
    emptyNotPaired: 'Povežite Brovika z računom Kalvetra, da vidite sprotne ponudbe na tržnici.',
    procure: {
      connectPrompt:
        'Nabava pošlje naročilo prodajalcu prek Kalvetre. Najprej povežite Brovika s svojim računom Kalvetra.',
      offlinePrompt:
        'Ste v načinu brez povezave. Znova se povežite s Kalvetra, da oddate to naročilo.',
      connect: 'Poveži s Kalvetra',
      reconnect: 'Znova poveži',
      available: 'Na voljo',
      price: 'Cena',
      success:
        'Naročilo je poslano v Kalvetro. Prodajalec bo s svoje strani potrdil podrobnosti pošiljanja.',
      amount: 'Koliko kupiti',
      exceeds: 'V tej seriji je na voljo le {kg} kg.',
      estimatedTotal: 'Ocenjeni skupni znesek',
      notes: 'Opombe za prodajalca',
      notesPlaceholder: 'Neobvezno. Vse, kar naj prodajalec ve o dostavi, pakiranju ali vzorcih.',
      submit: 'Oddaj naročilo',
    },
  },
} satisfies typeof enGB
