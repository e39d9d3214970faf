// The texts of Preferences' audit log section: Slovenian.
import type enGB from './en-GB'

export default {
  subtitle: 'Vsaka sprememba zalog in urnika vaše pražarne, iz Brovike in s spleta.',
  notConnectedTitle: 'Povežite se za ogled revizijskega dnevnika',
  notConnectedText:
    'Revizijski dnevnik je shranjen v Kalvetra. Povežite to namestitev Brovike, da prenesete zgodovino.',
  filterPlaceholder: 'Vse vrste dogodkov',
  refresh: 'Osveži',
  cols: {
    when: 'Kdaj',
    event: 'Dogodek',
    details: 'Podrobnosti',
    source: 'Vir',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Splet',
  emptyTitle: 'Vnosov še ni',
  emptyText:
    'Ko boste začeli prejemati zeleno kavo, načrtovati praženja in upravljati serije, se bo tu prikazala vsaka sprememba.',
  types: {
    receive: 'Prejeta zelena kava',
    lotUpdate: 'Serija urejena',
    lotWriteoff: 'Serija odpisana',
    lotDelete: 'Serija izbrisana',
    beanUpsert: 'Zrno dodano',
    supplierUpsert: 'Dobavitelj dodan',
    scheduleCreate: 'Praženje načrtovano',
    scheduleWeighedOut: 'Praženje stehtano',
  },
} satisfies typeof enGB
