// The green coffee catalogue's texts: Latvian.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Sinhronizē…',
    refresh: 'Atsvaidzināt',
    add: 'Kafija',
    filters: {
      search: 'Meklēt nosaukumu, valsti, šķirni…',
      country: 'Valsts',
      process: 'Apstrāde',
      supplier: 'Piegādātājs',
    },
    cols: {
      name: 'Nosaukums',
      country: 'Valsts',
      process: 'Apstrāde',
      variety: 'Šķirne',
      supplier: 'Piegādātājs',
      lots: 'Partijas',
      onHand: 'Krājumā',
    },
    empty: 'Kafijas šķirņu vēl nav. Pievienojiet vienu, lai sāktu.',
    fields: {
      name: 'Nosaukums',
      country: 'Valsts',
      process: 'Apstrāde',
      supplier: 'Piegādātājs',
      newSupplier: 'Jauns',
      producer: 'Ražotājs',
      farm: 'Saimniecība',
      variety: 'Šķirne',
      harvestYear: 'Ražas gads',
      altitude: 'Augstums',
      altitudeMin: 'Augstums (min.)',
      altitudeMax: 'Augstums (maks.)',
      cuppingScore: 'Degustācijas vērtējums',
      notes: 'Piezīmes',
    },
    detail: {
      untitled: 'Kafija bez nosaukuma',
      edit: 'Rediģēt',
      cloudManaged:
        'Šī kafija ir sinhronizēta ar Kalvetra Cloud. Šeit veiktās izmaiņas atjaunina abus, arī bezsaistē.',
      bagsOnHand: 'Maisi krājumā',
      noLots:
        'Šīs kafijas maisu krājumā vēl nav. Reģistrējiet vienu ar “Pieņemt zaļo kafiju” sadaļā Krājumi.',
      lotNumber: 'Partijas numurs',
      location: 'Vieta',
      onHand: 'Krājumā',
      received: 'Saņemts',
      save: 'Saglabāt izmaiņas',
      discard: 'Atmest',
    },
    create: {
      title: 'Pievienot zaļo kafiju',
      intro:
        'Definējiet jaunu kafijas šķirni. Tiek saglabāta lokāli un sinhronizēta ar Kalvetra, kad esat tiešsaistē.',
      code: 'Kafijas kods',
      codeHint:
        'Īss kods, ko izmanto partiju numuros (piem., EGSH). Tiek sinhronizēts ar Kalvetra.',
      save: 'Saglabāt kafiju',
      pendingSync: 'gaida sinhronizāciju',
    },
  },
} satisfies typeof enGB
