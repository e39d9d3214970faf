// The texts of Preferences' audit log section: Slovak.
import type enGB from './en-GB'

export default {
  subtitle: 'Každá zmena zásob a plánu vašej pražiarne, z Brovika aj z webu.',
  notConnectedTitle: 'Pripojte sa a uvidíte auditný denník',
  notConnectedText:
    'Auditný denník je uložený v Kalvetra. Pripojte túto inštaláciu Brovika a načítajte históriu.',
  filterPlaceholder: 'Všetky typy udalostí',
  refresh: 'Obnoviť',
  cols: {
    when: 'Kedy',
    event: 'Udalosť',
    details: 'Podrobnosti',
    source: 'Zdroj',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Zatiaľ žiadne záznamy',
  emptyText:
    'Keď začnete prijímať zelenú kávu, plánovať praženia a spravovať šarže, každá zmena sa zobrazí tu.',
  types: {
    receive: 'Prijatá zelená káva',
    lotUpdate: 'Šarža upravená',
    lotWriteoff: 'Šarža odpísaná',
    lotDelete: 'Šarža odstránená',
    beanUpsert: 'Zrno pridané',
    supplierUpsert: 'Dodávateľ pridaný',
    scheduleCreate: 'Praženie naplánované',
    scheduleWeighedOut: 'Praženie odvážené',
  },
} satisfies typeof enGB
