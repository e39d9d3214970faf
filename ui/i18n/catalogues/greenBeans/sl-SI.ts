// The green coffee catalogue's texts: Slovenian.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sinhronizacija…',
    refresh: 'Osveži',
    add: 'Kava',
    filters: {
      search: 'Išči ime, državo, sorto…',
      country: 'Država',
      process: 'Obdelava',
      supplier: 'Dobavitelj',
    },
    cols: {
      name: 'Ime',
      country: 'Država',
      process: 'Obdelava',
      variety: 'Sorta',
      supplier: 'Dobavitelj',
      lots: 'Serije',
      onHand: 'Na zalogi',
    },
    empty: 'Sort kave še ni. Za začetek dodajte eno.',
    fields: {
      name: 'Ime',
      country: 'Država',
      process: 'Obdelava',
      supplier: 'Dobavitelj',
      newSupplier: 'Nov',
      producer: 'Proizvajalec',
      farm: 'Kmetija',
      variety: 'Sorta',
      harvestYear: 'Leto žetve',
      altitude: 'Nadmorska višina',
      altitudeMin: 'Višina (min.)',
      altitudeMax: 'Višina (maks.)',
      cuppingScore: 'Ocena kuštanja',
      notes: 'Opombe',
    },
    detail: {
      untitled: 'Kava brez imena',
      edit: 'Uredi',
      cloudManaged:
        'Ta kava je sinhronizirana s Kalvetra Cloud. Spremembe, ki jih naredite tukaj, posodobijo oboje, tudi brez povezave.',
      bagsOnHand: 'Vreče na zalogi',
      noLots: 'Te kave še ni na zalogi. Vrečo vpišite z gumbom »Prevzemi zeleno kavo« v Zalogi.',
      lotNumber: 'Številka serije',
      location: 'Lokacija',
      onHand: 'Na zalogi',
      received: 'Prejeto',
      save: 'Shrani spremembe',
      discard: 'Zavrzi',
    },
    create: {
      title: 'Dodaj zeleno kavo',
      intro:
        'Določite novo sorto kave. Shrani se lokalno in se sinhronizira s Kalvetra, ko ste povezani.',
      code: 'Koda kave',
      codeHint: 'Kratka koda v številkah šarž praženja (npr. EGSH). Sinhronizira se s Kalvetra.',
      save: 'Shrani kavo',
      pendingSync: 'čaka na sinhronizacijo',
    },
  },
} satisfies typeof enGB
