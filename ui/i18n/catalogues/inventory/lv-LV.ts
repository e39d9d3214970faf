// The inventory texts: Latvian.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sinhronizē…',
    refresh: 'Atsvaidzināt',
    receive: 'Pieņemt zaļo kafiju',
    retry: 'Mēģināt vēlreiz',
    syncFailed: 'Mākoņa sinhronizācija neizdevās',
    offline: {
      title: 'Darbs bezsaistē',
      body: 'Savienojieties ar Kalvetra, lai ielādētu zaļās kafijas krājumus. Maisus joprojām varat pieņemt lokāli; tie tiks sinhronizēti, kad savienosieties.',
    },
    filters: {
      search: 'Meklēt kafiju, piegādātāju, partiju…',
      country: 'Valsts',
      process: 'Apstrāde',
      supplier: 'Piegādātājs',
      location: 'Vieta',
    },
    cols: {
      bean: 'Kafija',
      country: 'Valsts',
      process: 'Apstrāde',
      supplier: 'Piegādātājs',
      lot: 'Partija',
      location: 'Vieta',
      onHand: 'Krājumā',
      status: 'Statuss',
    },
    pendingSync: 'Gaida sinhronizāciju',
    synced: 'Sinhronizēts',
    discard: 'Atmest',
    discardTooltip: 'Noņemt šo partiju. Pieejams tikai vēl nesinhronizētām partijām.',
    empty: 'Krājumā nav zaļās kafijas. Pieņemiet maisu, lai sāktu.',
    discardConfirmTitle: 'Atmest šo partiju?',
    discardConfirmBody:
      'Šī partija vēl nav sinhronizēta ar Kalvetra. Atmešana noņem lokālo rindu un rindā gaidošo sinhronizācijas notikumu. Nekādi dati neatstāj jūsu ierīci.',
    discardConfirmAction: 'Atmest partiju',
  },
  dialogs: {
    receiveGreens: {
      title: 'Pieņemt zaļo kafiju',
      offlineNote:
        'Jūs esat bezsaistē. Saglabāsim to lokāli un nosūtīsim uz Kalvetra, kad atjaunosiet savienojumu.',
      bean: 'Kafija',
      untitledBean: 'Kafija bez nosaukuma',
      pendingSync: 'gaida sinhronizāciju',
      weight: 'Svars',
      received: 'Saņemts',
      location: 'Noliktavas vieta',
      locationPlaceholder: 'Izvēlieties noliktavas vietu',
      locationsManagedInCloud:
        'Noliktavas vietas pārvalda Kalvetra Cloud. Pievienojiet tās tur, lai redzētu šeit.',
      lotNumber: 'Partijas numurs',
      lotNumberPlaceholder: 'Neobligāta partijas atsauce',
      notes: 'Piezīmes',
      receive: 'Pieņemt',
    },
    inventoryLot: {
      lot: 'Partija',
      bean: 'Kafija',
      supplier: 'Piegādātājs',
      onHand: 'Krājumā',
      received: 'Saņemts',
      editDetails: 'Rediģēt datus',
      lotNumber: 'Partijas numurs',
      location: 'Noliktavas vieta',
      locationPlaceholder: 'Izvēlieties vietu',
      notes: 'Piezīmes',
      save: 'Saglabāt izmaiņas',
      actions: 'Darbības',
      writeoff: 'Norakstīt svaru',
      delete: 'Dzēst partiju',
      writeoffBlurb:
        'Atskaitiet daļu šīs partijas svara bojājuma, paraugu vai cita iemesla dēļ, kāpēc maiss vairs nav krājumā. Pašreizējais atlikums: {onHand} kg.',
      writeoffAmount: 'Cik norakstīt',
      writeoffExceeds: 'Nevar norakstīt vairāk par pašreizējo atlikumu ({onHand} kg).',
      reason: 'Iemesls',
      reasonPlaceholder: 'Bojājums, paraugs, izbērts…',
      writeoffAction: 'Norakstīt',
      deleteConfirmTitle: 'Dzēst šo partiju?',
      deleteConfirmBody:
        'Partija tiks noņemta no lokālajiem krājumiem, un dzēšanas notikums tiks nosūtīts uz Kalvetra, kad atjaunosiet savienojumu. Brovika to nevar atsaukt.',
      deleteConfirmAction: 'Dzēst partiju',
    },
  },
} satisfies typeof enGB
