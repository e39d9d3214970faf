// The inventory texts: Slovenian.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Sinhronizacija…',
    refresh: 'Osveži',
    receive: 'Prevzemi zeleno kavo',
    retry: 'Poskusi znova',
    syncFailed: 'Sinhronizacija z oblakom ni uspela',
    offline: {
      title: 'Delo brez povezave',
      body: 'Povežite se s Kalvetra, da prenesete zalogo zelene kave. Vreče lahko še vedno prevzemate lokalno; sinhronizirane bodo, ko se povežete.',
    },
    filters: {
      search: 'Iskanje kave, dobavitelja, serije…',
      country: 'Država',
      process: 'Obdelava',
      supplier: 'Dobavitelj',
      location: 'Lokacija',
    },
    cols: {
      bean: 'Kava',
      country: 'Država',
      process: 'Obdelava',
      supplier: 'Dobavitelj',
      lot: 'Serija',
      location: 'Lokacija',
      onHand: 'Na zalogi',
      status: 'Stanje',
    },
    pendingSync: 'Čaka na sinhronizacijo',
    synced: 'Sinhronizirano',
    discard: 'Zavrzi',
    discardTooltip: 'Odstrani to serijo. Na voljo samo za serije, ki še niso sinhronizirane.',
    empty: 'Ni zelene kave na zalogi. Za začetek prevzemite vrečo.',
    discardConfirmTitle: 'Zavržem to serijo?',
    discardConfirmBody:
      'Ta serija še ni sinhronizirana s Kalvetra. Zavrženje odstrani lokalno vrstico in čakajoči dogodek sinhronizacije. Noben podatek ne zapusti vaše naprave.',
    discardConfirmAction: 'Zavrzi serijo',
  },
  dialogs: {
    receiveGreens: {
      title: 'Prevzemi zeleno kavo',
      offlineNote:
        'Niste povezani. To bomo shranili lokalno in poslali v Kalvetra, ko se znova povežete.',
      bean: 'Kava',
      untitledBean: 'Kava brez imena',
      pendingSync: 'čaka na sinhronizacijo',
      weight: 'Teža',
      received: 'Prejeto',
      location: 'Lokacija v skladišču',
      locationPlaceholder: 'Izberite lokacijo v skladišču',
      locationsManagedInCloud:
        'Lokacije v skladišču se upravljajo v Kalvetra Cloud. Dodajte jih tam, da jih vidite tukaj.',
      lotNumber: 'Številka serije',
      lotNumberPlaceholder: 'Neobvezna oznaka serije',
      notes: 'Opombe',
      receive: 'Prevzemi',
    },
    inventoryLot: {
      lot: 'Serija',
      bean: 'Kava',
      supplier: 'Dobavitelj',
      onHand: 'Na zalogi',
      received: 'Prejeto',
      editDetails: 'Uredi podrobnosti',
      lotNumber: 'Številka serije',
      location: 'Lokacija v skladišču',
      locationPlaceholder: 'Izberite lokacijo',
      notes: 'Opombe',
      save: 'Shrani spremembe',
      actions: 'Dejanja',
      writeoff: 'Odpiši težo',
      delete: 'Izbriši serijo',
      writeoffBlurb:
        'Odštejte del teže te serije zaradi kvarjenja, vzorcev ali drugega razloga, zaradi katerega vreče ni več na zalogi. Trenutno stanje: {onHand} kg.',
      writeoffAmount: 'Koliko odpisati',
      writeoffExceeds: 'Ne morete odpisati več od trenutnega stanja ({onHand} kg).',
      reason: 'Razlog',
      reasonPlaceholder: 'Kvarjenje, vzorec, razsuto…',
      writeoffAction: 'Odpiši',
      deleteConfirmTitle: 'Izbrišem to serijo?',
      deleteConfirmBody:
        'Serija bo lokalno odstranjena iz zaloge, dogodek brisanja pa bo poslan v Kalvetra, ko se znova povežete. V Brovika tega ni mogoče razveljaviti.',
      deleteConfirmAction: 'Izbriši serijo',
    },
  },
} satisfies typeof enGB
