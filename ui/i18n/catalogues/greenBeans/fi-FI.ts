// The green coffee catalogue's texts: Finnish.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Synkronoidaan…',
    refresh: 'Päivitä',
    add: 'Kahvi',
    filters: {
      search: 'Hae nimeä, maata, lajiketta…',
      country: 'Maa',
      process: 'Käsittely',
      supplier: 'Toimittaja',
    },
    cols: {
      name: 'Nimi',
      country: 'Maa',
      process: 'Käsittely',
      variety: 'Lajike',
      supplier: 'Toimittaja',
      lots: 'Erät',
      onHand: 'Varastossa',
    },
    empty: 'Kahvilajikkeita ei vielä ole. Aloita lisäämällä yksi.',
    fields: {
      name: 'Nimi',
      country: 'Maa',
      process: 'Käsittely',
      supplier: 'Toimittaja',
      newSupplier: 'Uusi',
      producer: 'Tuottaja',
      farm: 'Tila',
      variety: 'Lajike',
      harvestYear: 'Satovuosi',
      altitude: 'Korkeus',
      altitudeMin: 'Korkeus (min)',
      altitudeMax: 'Korkeus (maks)',
      cuppingScore: 'Cupping-pisteet',
      notes: 'Muistiinpanot',
    },
    detail: {
      untitled: 'Nimetön kahvi',
      edit: 'Muokkaa',
      cloudManaged:
        'Tämä kahvi on synkronoitu Kalvetra Cloudin kanssa. Täällä tekemäsi muutokset päivittävät molemmat, myös offline-tilassa.',
      bagsOnHand: 'Säkkejä varastossa',
      noLots:
        'Tätä kahvia ei ole vielä varastossa. Kirjaa säkki Varasto-näkymän painikkeella ”Vastaanota raakakahvia”.',
      lotNumber: 'Eränumero',
      location: 'Sijainti',
      onHand: 'Varastossa',
      received: 'Vastaanotettu',
      save: 'Tallenna muutokset',
      discard: 'Hylkää',
    },
    create: {
      title: 'Lisää raakakahvi',
      intro:
        'Määritä uusi kahvilajike. Tallennetaan paikallisesti ja synkronoidaan Kalvetraan, kun olet verkossa.',
      code: 'Kahvin koodi',
      codeHint:
        'Lyhyt koodi, jota käytetään erien numeroissa (esim. EGSH). Synkronoidaan Kalvetraan.',
      save: 'Tallenna kahvi',
      pendingSync: 'odottaa synkronointia',
    },
  },
} satisfies typeof enGB
