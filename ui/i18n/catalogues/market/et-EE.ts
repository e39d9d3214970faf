// The marketplace texts: Estonian (Estonia).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Müü',
    sellTooltip: 'Pane see partii Kalvetra turuplatsil müüki.',
    connectPrompt:
      'Müüki panek toimub Kalvetras. Ühenda Brovika oma Kalvetra kontoga, et see partii avaldada.',
    offlinePrompt:
      'Oled võrguühenduseta režiimis. Ühenda uuesti Kalvetraga, et see partii müüki panna.',
    connect: 'Ühenda Kalvetraga',
    reconnect: 'Ühenda uuesti',
    lot: 'Partii',
    onHand: 'laos',
    lotNotSynced:
      'See partii pole veel Kalvetrasse jõudnud. See peab enne sünkroonima, kui saad selle turuplatsil müüki panna. Jälgi päises sünkroonimise ootel olevat silti — kui see kaob, tule tagasi ja pane müüki.',
    success: 'Sinu partii on nüüd Kalvetra turuplatsil müügis. Ostjad näevad seda kohe.',
    weight: 'Kaal',
    pricePerKg: 'Hind kg kohta',
    exceeds: 'Sellest partiist saad müüki panna kuni {onHand} kg.',
    availableFrom: 'Saadaval alates',
    availableFromHint:
      'Jäta tühjaks kohese tarne jaoks (saadaval kohe). Vali tulevane kuupäev teel oleva või tähtajalise pakkumise jaoks.',
    clearDate: 'Tühjenda kuupäev',
    notes: 'Märkused ostjatele',
    notesPlaceholder: 'Valikuline. Degusteerimismärkmed, pakend, tarnevõimalused jne.',
    submit: 'Pane müüki',
  },
  inMarket: {
    title: 'Turuplatsil müügis',
    refresh: 'Värskenda',
    error: 'Sinu pakkumisi ei õnnestunud laadida. Proovi uuesti.',
    offlineHint: 'Ühenda uuesti Kalvetraga, et näha oma aktiivseid turuplatsi pakkumisi.',
    cols: {
      bean: 'Kohv',
      available: 'Saadaval',
      price: 'Hind',
      shipsFrom: 'Saadetakse alates',
      sold: 'Müüdud',
    },
    availableNow: 'Saadaval kohe',
    withdraw: 'Võta maha',
    withdrawTooltip: 'Eemalda see pakkumine turuplatsilt. Kaal naaseb sinu laoseisu.',
  },
  buyGreen: {
    filters: {
      search: 'Otsi kohvi, päritolu, tootjat…',
      allOrigins: 'Kõik päritolud',
      allProcesses: 'Kõik töötlused',
      allShipFrom: 'Kõik lähteriigid',
    },
    loading: 'Laadimine…',
    refresh: 'Värskenda',
    notPairedHint: 'Sirvimine on tasuta. Seo Brovika Kalvetraga, et partii hankida.',
    error: 'Pakkumisi ei õnnestunud laadida. Proovi hetke pärast uuesti.',
    cols: {
      coffee: 'Kohv',
      origin: 'Päritolu',
      process: 'Töötlus',
      sca: 'SCA',
      available: 'Saadaval',
      price: 'Hind',
    },
    procureAction: 'Hangi',
    empty:
      'Praegu ei vasta ükski pakkumine sinu filtritele. Vaata hiljem uuesti või laienda otsingut Kalvetras.',
    emptyNotPaired: 'Ühenda Brovika Kalvetra kontoga, et näha turuplatsi reaalajas pakkumisi.',
    procure: {
      connectPrompt:
        'Hankimine saadab tellimuse müüjale Kalvetra kaudu. Ühenda esmalt Brovika oma Kalvetra kontoga.',
      offlinePrompt:
        'Oled võrguühenduseta režiimis. Ühenda uuesti Kalvetraga, et see tellimus esitada.',
      connect: 'Ühenda Kalvetraga',
      reconnect: 'Ühenda uuesti',
      available: 'Saadaval',
      price: 'Hind',
      success: 'Tellimus saadeti Kalvetrasse. Müüja kinnitab tarne üksikasjad oma poolt.',
      amount: 'Kui palju osta',
      exceeds: 'Selles partiis on saadaval ainult {kg} kg.',
      estimatedTotal: 'Hinnanguline kogusumma',
      notes: 'Märkused müüjale',
      notesPlaceholder:
        'Valikuline. Kõik, mida müüja peaks teadma tarne, pakendi või näidiste kohta.',
      submit: 'Esita tellimus',
    },
  },
} satisfies typeof enGB
