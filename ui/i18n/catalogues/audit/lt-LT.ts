// The texts of Preferences' audit log section: Lithuanian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Kiekvienas jūsų skrudyklos atsargų ir grafiko pakeitimas – iš Brovika ir iš žiniatinklio.',
  notConnectedTitle: 'Prisijunkite, kad matytumėte audito žurnalą',
  notConnectedText:
    'Audito žurnalas saugomas Kalvetra. Prijunkite šį Brovika diegimą, kad gautumėte istoriją.',
  filterPlaceholder: 'Visi įvykių tipai',
  refresh: 'Atnaujinti',
  cols: {
    when: 'Kada',
    event: 'Įvykis',
    details: 'Išsami informacija',
    source: 'Šaltinis',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Žiniatinklis',
  emptyTitle: 'Audito įrašų dar nėra',
  emptyText:
    'Kai pradėsite priimti žaliąją kavą, planuoti skrudinimus ir tvarkyti partijas, kiekvienas pakeitimas bus rodomas čia.',
  types: {
    receive: 'Gauta žalioji kava',
    lotUpdate: 'Partija redaguota',
    lotWriteoff: 'Partija nurašyta',
    lotDelete: 'Partija ištrinta',
    beanUpsert: 'Pupelės pridėtos',
    supplierUpsert: 'Tiekėjas pridėtas',
    scheduleCreate: 'Skrudinimas suplanuotas',
    scheduleWeighedOut: 'Skrudinimas pasvertas',
  },
} satisfies typeof enGB
