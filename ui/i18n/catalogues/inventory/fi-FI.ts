// The inventory texts: Finnish.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Synkronoidaan…',
    refresh: 'Päivitä',
    receive: 'Vastaanota raakakahvia',
    retry: 'Yritä uudelleen',
    syncFailed: 'Pilvisynkronointi epäonnistui',
    offline: {
      title: 'Työskentely offline-tilassa',
      body: 'Yhdistä Kalvetraan tuodaksesi raakakahvivarastosi. Voit silti vastaanottaa säkkejä paikallisesti; ne synkronoidaan, kun yhdistät.',
    },
    filters: {
      search: 'Hae kahvia, toimittajaa, erää…',
      country: 'Maa',
      process: 'Käsittely',
      supplier: 'Toimittaja',
      location: 'Sijainti',
    },
    cols: {
      bean: 'Kahvi',
      country: 'Maa',
      process: 'Käsittely',
      supplier: 'Toimittaja',
      lot: 'Erä',
      location: 'Sijainti',
      onHand: 'Varastossa',
      status: 'Tila',
    },
    pendingSync: 'Odottaa synkronointia',
    synced: 'Synkronoitu',
    discard: 'Hylkää',
    discardTooltip: 'Poista tämä erä. Käytettävissä vain eriin, joita ei ole vielä synkronoitu.',
    empty: 'Ei raakakahvia varastossa. Aloita vastaanottamalla säkki.',
    discardConfirmTitle: 'Hylätäänkö tämä erä?',
    discardConfirmBody:
      'Tätä erää ei ole vielä synkronoitu Kalvetraan. Hylkääminen poistaa paikallisen rivin ja jonossa olevan synkronointitapahtuman. Mitään tietoja ei lähde laitteeltasi.',
    discardConfirmAction: 'Hylkää erä',
  },
  dialogs: {
    receiveGreens: {
      title: 'Vastaanota raakakahvia',
      offlineNote:
        'Olet offline-tilassa. Tallennamme tämän paikallisesti ja lähetämme sen Kalvetraan, kun yhteys palaa.',
      bean: 'Kahvi',
      untitledBean: 'Nimetön kahvi',
      pendingSync: 'odottaa synkronointia',
      weight: 'Paino',
      received: 'Vastaanotettu',
      location: 'Varastosijainti',
      locationPlaceholder: 'Valitse varastosijainti',
      locationsManagedInCloud:
        'Varastosijainteja hallitaan Kalvetra Cloudissa. Lisää ne sinne, niin näet ne täällä.',
      lotNumber: 'Eränumero',
      lotNumberPlaceholder: 'Valinnainen eräviite',
      notes: 'Muistiinpanot',
      receive: 'Vastaanota',
    },
    inventoryLot: {
      lot: 'Erä',
      bean: 'Kahvi',
      supplier: 'Toimittaja',
      onHand: 'Varastossa',
      received: 'Vastaanotettu',
      editDetails: 'Muokkaa tietoja',
      lotNumber: 'Eränumero',
      location: 'Varastosijainti',
      locationPlaceholder: 'Valitse sijainti',
      notes: 'Muistiinpanot',
      save: 'Tallenna muutokset',
      actions: 'Toiminnot',
      writeoff: 'Kirjaa painoa pois',
      delete: 'Poista erä',
      writeoffBlurb:
        'Vähennä osa tämän erän painosta pilaantumisen, näytteiden tai muun syyn vuoksi, jonka takia säkki ei ole enää varastossa. Nykyinen saldo: {onHand} kg.',
      writeoffAmount: 'Poistettava määrä',
      writeoffExceeds: 'Et voi kirjata pois enempää kuin nykyinen saldo ({onHand} kg).',
      reason: 'Syy',
      reasonPlaceholder: 'Pilaantuminen, näyte, läikkynyt…',
      writeoffAction: 'Kirjaa pois',
      deleteConfirmTitle: 'Poistetaanko tämä erä?',
      deleteConfirmBody:
        'Erä poistetaan varastosta paikallisesti, ja poistotapahtuma lähetetään Kalvetraan, kun yhteys palaa. Tätä ei voi perua Brovikassa.',
      deleteConfirmAction: 'Poista erä',
    },
  },
} satisfies typeof enGB
