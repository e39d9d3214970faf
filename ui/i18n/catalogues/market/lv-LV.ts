// The marketplace texts: Latvian (Latvia).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Pārdot',
    sellTooltip: 'Izlikt šo partiju Kalvetra tirdzniecības vietā.',
    connectPrompt:
      'Izlikšana pārdošanā notiek Kalvetra. Savienojiet Brovika ar savu Kalvetra kontu, lai publicētu šo partiju.',
    offlinePrompt:
      'Jūs strādājat bezsaistē. Atkārtoti savienojieties ar Kalvetra, lai izliktu šo partiju.',
    connect: 'Savienot ar Kalvetra',
    reconnect: 'Savienot vēlreiz',
    lot: 'Partija',
    onHand: 'krājumā',
    lotNotSynced:
      'Šī partija vēl nav nonākusi Kalvetra. Tai jābūt sinhronizētai, pirms varat to izlikt tirdzniecības vietā. Sekojiet galvenē sinhronizācijas gaidīšanas zīmei — kad tā pazūd, atgriezieties un izlieciet partiju.',
    success: 'Jūsu partija tagad ir izlikta Kalvetra tirdzniecības vietā. Pircēji to redz uzreiz.',
    weight: 'Svars',
    pricePerKg: 'Cena par kg',
    exceeds: 'No šīs partijas varat izlikt ne vairāk kā {onHand} kg.',
    availableFrom: 'Pieejams no',
    availableFromHint:
      'Atstājiet tukšu, ja prece pieejama uzreiz. Izvēlieties nākotnes datumu kravai ceļā vai nākotnes piedāvājumam.',
    clearDate: 'Notīrīt datumu',
    notes: 'Piezīmes pircējiem',
    notesPlaceholder: 'Neobligāti. Degustācijas piezīmes, iepakojums, piegādes iespējas utt.',
    submit: 'Izlikt pārdošanā',
  },
  inMarket: {
    title: 'Izlikts tirdzniecības vietā',
    refresh: 'Atsvaidzināt',
    error: 'Neizdevās ielādēt jūsu piedāvājumus. Mēģiniet vēlreiz.',
    offlineHint:
      'Atkārtoti savienojieties ar Kalvetra, lai redzētu savus aktīvos piedāvājumus tirdzniecības vietā.',
    cols: {
      bean: 'Kafija',
      available: 'Pieejams',
      price: 'Cena',
      shipsFrom: 'Nosūta no',
      sold: 'Pārdots',
    },
    availableNow: 'Pieejams tagad',
    withdraw: 'Atsaukt',
    withdrawTooltip: 'Noņemt šo piedāvājumu no tirdzniecības vietas. Svars atgriežas jūsu krājumā.',
  },
  buyGreen: {
    filters: {
      search: 'Meklēt kafiju, izcelsmi, ražotāju…',
      allOrigins: 'Visas izcelsmes',
      allProcesses: 'Visas apstrādes',
      allShipFrom: 'Visas nosūtīšanas valstis',
    },
    loading: 'Ielādē…',
    refresh: 'Atsvaidzināt',
    notPairedHint:
      'Pārlūkošana ir bez maksas. Sasaistiet Brovika ar Kalvetra, lai iegādātos partiju.',
    error: 'Neizdevās ielādēt piedāvājumus. Pēc brīža mēģiniet vēlreiz.',
    cols: {
      coffee: 'Kafija',
      origin: 'Izcelsme',
      process: 'Apstrāde',
      sca: 'SCA',
      available: 'Pieejams',
      price: 'Cena',
    },
    procureAction: 'Iegādāties',
    empty:
      'Pašlaik neviens piedāvājums neatbilst jūsu filtriem. Apskatiet vēlāk vai paplašiniet meklēšanu Kalvetra.',
    emptyNotPaired:
      'Savienojiet Brovika ar Kalvetra kontu, lai redzētu aktuālos tirdzniecības vietas piedāvājumus.',
    procure: {
      connectPrompt:
        'Iegāde nosūta pasūtījumu pārdevējam caur Kalvetra. Vispirms savienojiet Brovika ar savu Kalvetra kontu.',
      offlinePrompt:
        'Jūs strādājat bezsaistē. Atkārtoti savienojieties ar Kalvetra, lai veiktu šo pasūtījumu.',
      connect: 'Savienot ar Kalvetra',
      reconnect: 'Savienot vēlreiz',
      available: 'Pieejams',
      price: 'Cena',
      success:
        'Pasūtījums nosūtīts uz Kalvetra. Pārdevējs apstiprinās piegādes informāciju no savas puses.',
      amount: 'Cik pirkt',
      exceeds: 'Šajā partijā pieejami tikai {kg} kg.',
      estimatedTotal: 'Aptuvenā kopsumma',
      notes: 'Piezīmes pārdevējam',
      notesPlaceholder:
        'Neobligāti. Viss, kas pārdevējam būtu jāzina par piegādi, iepakojumu vai paraugiem.',
      submit: 'Veikt pasūtījumu',
    },
  },
} satisfies typeof enGB
