// The green coffee catalogue's texts: Estonian.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sünkroonimine…',
    refresh: 'Värskenda',
    add: 'Kohv',
    filters: {
      search: 'Otsi nime, riiki, sorti…',
      country: 'Riik',
      process: 'Töötlus',
      supplier: 'Tarnija',
    },
    cols: {
      name: 'Nimi',
      country: 'Riik',
      process: 'Töötlus',
      variety: 'Sort',
      supplier: 'Tarnija',
      lots: 'Partiid',
      onHand: 'Laos',
    },
    empty: 'Kohvisorte veel pole. Alustamiseks lisage üks.',
    fields: {
      name: 'Nimi',
      country: 'Riik',
      process: 'Töötlus',
      supplier: 'Tarnija',
      newSupplier: 'Uus',
      producer: 'Tootja',
      farm: 'Farm',
      variety: 'Sort',
      harvestYear: 'Saagiaasta',
      altitude: 'Kõrgus',
      altitudeMin: 'Kõrgus (min)',
      altitudeMax: 'Kõrgus (max)',
      cuppingScore: 'Cuppingu hinne',
      notes: 'Märkmed',
    },
    detail: {
      untitled: 'Nimetu kohv',
      edit: 'Muuda',
      cloudManaged:
        'See kohv on sünkroonitud Kalvetra Cloudiga. Siin tehtud muudatused uuendavad mõlemat, ka võrguühenduseta.',
      bagsOnHand: 'Kotte laos',
      noLots:
        'Selle kohvi kotte pole veel laos. Lisage üks laoseisu vaates nupuga „Võta rohekohvi vastu“.',
      lotNumber: 'Partii number',
      location: 'Asukoht',
      onHand: 'Laos',
      received: 'Vastu võetud',
      save: 'Salvesta muudatused',
      discard: 'Loobu',
    },
    create: {
      title: 'Lisa rohekohv',
      intro:
        'Määrake uus kohvisort. Salvestatakse kohalikult ja sünkroonitakse Kalvetraga, kui olete võrgus.',
      code: 'Kohvi kood',
      codeHint: 'Lühikood, mida kasutatakse partiinumbrites (nt EGSH). Sünkroonitakse Kalvetraga.',
      save: 'Salvesta kohv',
      pendingSync: 'ootab sünkroonimist',
    },
  },
} satisfies typeof enGB
