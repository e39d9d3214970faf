// The inventory texts: Slovak.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Synchronizuje sa…',
    refresh: 'Obnoviť',
    receive: 'Prijať zelenú kávu',
    retry: 'Skúsiť znova',
    syncFailed: 'Synchronizácia s cloudom zlyhala',
    offline: {
      title: 'Práca offline',
      body: 'Pripojte sa ku Kalvetra a načítajte zásoby zelenej kávy. Vrecia môžete aj naďalej prijímať lokálne; zosynchronizujú sa po pripojení.',
    },
    filters: {
      search: 'Hľadať kávu, dodávateľa, šaržu…',
      country: 'Krajina',
      process: 'Spracovanie',
      supplier: 'Dodávateľ',
      location: 'Umiestnenie',
    },
    cols: {
      bean: 'Káva',
      country: 'Krajina',
      process: 'Spracovanie',
      supplier: 'Dodávateľ',
      lot: 'Šarža',
      location: 'Umiestnenie',
      onHand: 'Na sklade',
      status: 'Stav',
    },
    pendingSync: 'Čaká na synchronizáciu',
    synced: 'Synchronizované',
    discard: 'Zahodiť',
    discardTooltip:
      'Odstrániť túto šaržu. Dostupné len pre šarže, ktoré ešte neboli synchronizované.',
    empty: 'Na sklade nie je žiadna zelená káva. Začnite prijatím vreca.',
    discardConfirmTitle: 'Zahodiť túto šaržu?',
    discardConfirmBody:
      'Táto šarža ešte nebola synchronizovaná s Kalvetra. Zahodením sa odstráni lokálny riadok a čakajúca synchronizačná udalosť. Žiadne údaje neopustia vaše zariadenie.',
    discardConfirmAction: 'Zahodiť šaržu',
  },
  dialogs: {
    receiveGreens: {
      title: 'Prijať zelenú kávu',
      offlineNote:
        'Ste offline. Uložíme to lokálne a odošleme do Kalvetra, keď sa znova pripojíte.',
      bean: 'Káva',
      untitledBean: 'Káva bez názvu',
      pendingSync: 'čaká na synchronizáciu',
      weight: 'Hmotnosť',
      received: 'Prijaté',
      location: 'Umiestnenie v sklade',
      locationPlaceholder: 'Vyberte umiestnenie v sklade',
      locationsManagedInCloud:
        'Umiestnenia v sklade sa spravujú v Kalvetra Cloud. Pridajte ich tam, aby ste ich videli tu.',
      lotNumber: 'Číslo šarže',
      lotNumberPlaceholder: 'Voliteľný odkaz na šaržu',
      notes: 'Poznámky',
      receive: 'Prijať',
    },
    inventoryLot: {
      lot: 'Šarža',
      bean: 'Káva',
      supplier: 'Dodávateľ',
      onHand: 'Na sklade',
      received: 'Prijaté',
      editDetails: 'Upraviť údaje',
      lotNumber: 'Číslo šarže',
      location: 'Umiestnenie v sklade',
      locationPlaceholder: 'Vyberte umiestnenie',
      notes: 'Poznámky',
      save: 'Uložiť zmeny',
      actions: 'Akcie',
      writeoff: 'Odpísať hmotnosť',
      delete: 'Odstrániť šaržu',
      writeoffBlurb:
        'Odpočítajte časť hmotnosti tejto šarže pre znehodnotenie, vzorky alebo iný dôvod, prečo vrece už nie je na sklade. Aktuálny zostatok: {onHand} kg.',
      writeoffAmount: 'Koľko odpísať',
      writeoffExceeds: 'Nemôžete odpísať viac, než je aktuálny zostatok ({onHand} kg).',
      reason: 'Dôvod',
      reasonPlaceholder: 'Znehodnotenie, vzorka, rozsypané…',
      writeoffAction: 'Odpísať',
      deleteConfirmTitle: 'Odstrániť túto šaržu?',
      deleteConfirmBody:
        'Šarža sa lokálne odstráni zo skladu a udalosť odstránenia sa odošle do Kalvetra, keď sa znova pripojíte. V Brovika sa to nedá vrátiť.',
      deleteConfirmAction: 'Odstrániť šaržu',
    },
    suppliers: {
      create: {
        title: 'Pridať dodávateľa',
        intro:
          'Dodávatelia sa synchronizujú s Kalvetra, aby ste ich mohli vybrať pri pridávaní nových káv. Funguje offline — odošle sa do cloudu po opätovnom pripojení.',
        name: 'Kontaktná osoba',
        namePlaceholder: 'Mária Kováčová',
        companyName: 'Spoločnosť',
        companyNamePlaceholder: 'Zelené údolie Import',
        email: 'E-mail',
        phone: 'Telefón',
        country: 'Krajina',
        city: 'Mesto',
        website: 'Webová stránka',
        notes: 'Poznámky',
        submit: 'Pridať dodávateľa',
      },
    },
  },
} satisfies typeof enGB
