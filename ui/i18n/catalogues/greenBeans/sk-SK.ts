// The green coffee catalogue's texts: Slovak.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Synchronizuje sa…',
    refresh: 'Obnoviť',
    add: 'Káva',
    filters: {
      search: 'Hľadať názov, krajinu, odrodu…',
      country: 'Krajina',
      process: 'Spracovanie',
      supplier: 'Dodávateľ',
    },
    cols: {
      name: 'Názov',
      country: 'Krajina',
      process: 'Spracovanie',
      variety: 'Odroda',
      supplier: 'Dodávateľ',
      lots: 'Šarže',
      onHand: 'Na sklade',
    },
    empty: 'Zatiaľ žiadne odrody kávy. Začnite pridaním jednej.',
    fields: {
      name: 'Názov',
      country: 'Krajina',
      process: 'Spracovanie',
      supplier: 'Dodávateľ',
      newSupplier: 'Nový',
      producer: 'Producent',
      farm: 'Farma',
      variety: 'Odroda',
      harvestYear: 'Rok zberu',
      altitude: 'Nadmorská výška',
      altitudeMin: 'Nadm. výška (min.)',
      altitudeMax: 'Nadm. výška (max.)',
      cuppingScore: 'Cuppingové skóre',
      notes: 'Poznámky',
    },
    detail: {
      untitled: 'Káva bez názvu',
      edit: 'Upraviť',
      cloudManaged:
        'Táto káva je synchronizovaná s Kalvetra Cloud. Úpravy, ktoré tu urobíte, aktualizujú oboje, aj offline.',
      bagsOnHand: 'Vrecia na sklade',
      noLots:
        'Z tejto kávy zatiaľ nie sú na sklade žiadne vrecia. Zaevidujte jedno tlačidlom „Prijať zelenú kávu“ v časti Sklad.',
      lotNumber: 'Číslo šarže',
      location: 'Umiestnenie',
      onHand: 'Na sklade',
      received: 'Prijaté',
      save: 'Uložiť zmeny',
      discard: 'Zahodiť',
    },
    create: {
      title: 'Pridať zelenú kávu',
      intro:
        'Definujte novú odrodu kávy. Uloží sa lokálne a synchronizuje s Kalvetra, keď budete online.',
      code: 'Kód kávy',
      codeHint: 'Krátky kód používaný v číslach várok (napr. EGSH). Synchronizuje sa s Kalvetra.',
      save: 'Uložiť kávu',
      pendingSync: 'čaká na synchronizáciu',
    },
  },
} satisfies typeof enGB
