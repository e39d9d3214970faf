// The green coffee catalogue's texts: Lithuanian.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sinchronizuojama…',
    refresh: 'Atnaujinti',
    add: 'Kava',
    filters: {
      search: 'Ieškoti pavadinimo, šalies, veislės…',
      country: 'Šalis',
      process: 'Apdorojimas',
      supplier: 'Tiekėjas',
    },
    cols: {
      name: 'Pavadinimas',
      country: 'Šalis',
      process: 'Apdorojimas',
      variety: 'Veislė',
      supplier: 'Tiekėjas',
      lots: 'Partijos',
      onHand: 'Sandėlyje',
    },
    empty: 'Kavos rūšių dar nėra. Pridėkite vieną, kad pradėtumėte.',
    fields: {
      name: 'Pavadinimas',
      country: 'Šalis',
      process: 'Apdorojimas',
      supplier: 'Tiekėjas',
      newSupplier: 'Naujas',
      producer: 'Gamintojas',
      farm: 'Ūkis',
      variety: 'Veislė',
      harvestYear: 'Derliaus metai',
      altitude: 'Aukštis',
      altitudeMin: 'Aukštis (min.)',
      altitudeMax: 'Aukštis (maks.)',
      cuppingScore: 'Degustacijos balas',
      notes: 'Pastabos',
    },
    detail: {
      untitled: 'Kava be pavadinimo',
      edit: 'Redaguoti',
      cloudManaged:
        'Ši kava sinchronizuojama su Kalvetra Cloud. Čia atlikti pakeitimai atnaujina abi vietas, net ir neprisijungus.',
      bagsOnHand: 'Maišai sandėlyje',
      noLots:
        'Šios kavos maišų sandėlyje dar nėra. Užregistruokite vieną mygtuku „Priimti žaliąją kavą“ skiltyje Atsargos.',
      lotNumber: 'Partijos numeris',
      location: 'Vieta',
      onHand: 'Sandėlyje',
      received: 'Gauta',
      save: 'Išsaugoti pakeitimus',
      discard: 'Atmesti',
    },
    create: {
      title: 'Pridėti žaliąją kavą',
      intro:
        'Apibrėžkite naują kavos rūšį. Išsaugoma vietoje ir sinchronizuojama su Kalvetra, kai esate prisijungę.',
      code: 'Kavos kodas',
      codeHint:
        'Trumpas kodas, naudojamas partijų numeriuose (pvz., EGSH). Sinchronizuojamas su Kalvetra.',
      save: 'Išsaugoti kavą',
      pendingSync: 'laukia sinchronizavimo',
    },
  },
} satisfies typeof enGB
