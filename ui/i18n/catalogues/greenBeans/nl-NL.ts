// The green coffee catalogue's texts: Dutch.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Synchroniseren…',
    refresh: 'Vernieuwen',
    add: 'Koffie',
    filters: {
      search: 'Zoek naam, land, variëteit…',
      country: 'Land',
      process: 'Verwerking',
      supplier: 'Leverancier',
    },
    cols: {
      name: 'Naam',
      country: 'Land',
      process: 'Verwerking',
      variety: 'Variëteit',
      supplier: 'Leverancier',
      lots: 'Partijen',
      onHand: 'Op voorraad',
    },
    empty: 'Nog geen koffievariëteiten. Voeg er een toe om te beginnen.',
    fields: {
      name: 'Naam',
      country: 'Land',
      process: 'Verwerking',
      supplier: 'Leverancier',
      newSupplier: 'Nieuw',
      producer: 'Producent',
      farm: 'Boerderij',
      variety: 'Variëteit',
      harvestYear: 'Oogstjaar',
      altitude: 'Hoogte',
      altitudeMin: 'Hoogte (min.)',
      altitudeMax: 'Hoogte (max.)',
      cuppingScore: 'Cuppingscore',
      notes: 'Notities',
    },
    detail: {
      untitled: 'Naamloze koffie',
      edit: 'Bewerken',
      cloudManaged:
        'Deze koffie is gesynchroniseerd met Kalvetra Cloud. Wijzigingen die je hier maakt, werken beide bij, ook offline.',
      bagsOnHand: 'Zakken op voorraad',
      noLots:
        'Nog geen zakken van deze koffie op voorraad. Gebruik ‘Groene koffie ontvangen’ bij Voorraad om er een te registreren.',
      lotNumber: 'Partijnummer',
      location: 'Locatie',
      onHand: 'Op voorraad',
      received: 'Ontvangen',
      save: 'Wijzigingen opslaan',
      discard: 'Verwerpen',
    },
    create: {
      title: 'Groene koffie toevoegen',
      intro:
        'Leg een nieuwe koffievariëteit vast. Lokaal opgeslagen en met Kalvetra gesynchroniseerd zodra je online bent.',
      code: 'Koffiecode',
      codeHint: 'Korte code in batchnummers (bijv. EGSH). Wordt met Kalvetra gesynchroniseerd.',
      save: 'Koffie opslaan',
      pendingSync: 'synchronisatie in behandeling',
    },
  },
} satisfies typeof enGB
