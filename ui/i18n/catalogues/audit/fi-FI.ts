// The texts of Preferences' audit log section: Finnish.
import type enGB from './en-GB'

export default {
  subtitle: 'Jokainen muutos paahtimosi varastoon ja aikatauluun, Brovikasta ja verkosta.',
  notConnectedTitle: 'Yhdistä nähdäksesi tapahtumalokin',
  notConnectedText:
    'Tapahtumaloki säilytetään Kalvetrassa. Yhdistä tämä Brovika-asennus hakeaksesi historian.',
  filterPlaceholder: 'Kaikki tapahtumatyypit',
  refresh: 'Päivitä',
  cols: {
    when: 'Milloin',
    event: 'Tapahtuma',
    details: 'Tiedot',
    source: 'Lähde',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Verkko',
  emptyTitle: 'Ei vielä lokimerkintöjä',
  emptyText:
    'Kun alat vastaanottaa raakakahvia, ajoittaa paahtoja ja hallita eriä, jokainen muutos näkyy täällä.',
  types: {
    receive: 'Raakakahvi vastaanotettu',
    lotUpdate: 'Erää muokattu',
    lotWriteoff: 'Erä poistettu varastosta',
    lotDelete: 'Erä poistettu',
    beanUpsert: 'Papu lisätty',
    supplierUpsert: 'Toimittaja lisätty',
    scheduleCreate: 'Paahto ajoitettu',
    scheduleWeighedOut: 'Paahto punnittu',
  },
} satisfies typeof enGB
