// The marketplace texts: Finnish (Finland).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Myy',
    sellTooltip: 'Laita tämä erä myyntiin Kalvetran markkinapaikalle.',
    connectPrompt:
      'Myyntiin laittaminen tapahtuu Kalvetrassa. Yhdistä Brovika Kalvetra-tiliisi julkaistaksesi tämän erän.',
    offlinePrompt:
      'Olet offline-tilassa. Yhdistä uudelleen Kalvetraan laittaaksesi tämän erän myyntiin.',
    connect: 'Yhdistä Kalvetraan',
    reconnect: 'Yhdistä uudelleen',
    lot: 'Erä',
    onHand: 'varastossa',
    lotNotSynced:
      'Tämä erä ei ole vielä saapunut Kalvetraan. Se on synkronoitava ennen kuin voit laittaa sen myyntiin markkinapaikalle. Seuraa otsikkorivin synkronointia odottavaa merkkiä — kun se katoaa, palaa ja laita erä myyntiin.',
    success: 'Eräsi on nyt myynnissä Kalvetran markkinapaikalla. Ostajat näkevät sen heti.',
    weight: 'Paino',
    pricePerKg: 'Hinta per kg',
    exceeds: 'Voit laittaa tästä erästä myyntiin enintään {onHand} kg.',
    availableFrom: 'Saatavilla alkaen',
    availableFromHint:
      'Jätä tyhjäksi, jos erä on heti saatavilla. Valitse tuleva päivä kulussa olevalle tai termiinitarjoukselle.',
    clearDate: 'Tyhjennä päivämäärä',
    notes: 'Huomiot ostajille',
    notesPlaceholder: 'Valinnainen. Kuppausmuistiinpanot, pakkaus, toimitusvaihtoehdot jne.',
    submit: 'Laita myyntiin',
  },
  inMarket: {
    title: 'Myynnissä markkinapaikalla',
    refresh: 'Päivitä',
    error: 'Tarjouksiasi ei voitu ladata. Yritä uudelleen.',
    offlineHint: 'Yhdistä uudelleen Kalvetraan nähdäksesi aktiiviset markkinapaikkatarjouksesi.',
    cols: {
      bean: 'Kahvi',
      available: 'Saatavilla',
      price: 'Hinta',
      shipsFrom: 'Toimitus alkaen',
      sold: 'Myyty',
    },
    availableNow: 'Saatavilla heti',
    withdraw: 'Peru tarjous',
    withdrawTooltip: 'Poista tämä tarjous markkinapaikalta. Paino palaa varastoosi.',
  },
  buyGreen: {
    filters: {
      search: 'Hae kahvia, alkuperää, tuottajaa…',
      allOrigins: 'Kaikki alkuperät',
      allProcesses: 'Kaikki käsittelyt',
      allShipFrom: 'Kaikki lähtömaat',
    },
    loading: 'Ladataan…',
    refresh: 'Päivitä',
    notPairedHint: 'Selaaminen on ilmaista. Yhdistä Brovika Kalvetraan hankkiaksesi erän.',
    error: 'Tarjouksia ei voitu ladata. Yritä hetken kuluttua uudelleen.',
    cols: {
      coffee: 'Kahvi',
      origin: 'Alkuperä',
      process: 'Käsittely',
      sca: 'SCA',
      available: 'Saatavilla',
      price: 'Hinta',
    },
    procureAction: 'Hanki',
    empty:
      'Mikään tarjous ei juuri nyt vastaa suodattimiasi. Palaa myöhemmin tai laajenna hakua Kalvetrassa.',
    emptyNotPaired:
      'Yhdistä Brovika Kalvetra-tiliin nähdäksesi markkinapaikan ajantasaiset tarjoukset.',
    procure: {
      connectPrompt:
        'Hankinta lähettää tilauksen myyjälle Kalvetran kautta. Yhdistä ensin Brovika Kalvetra-tiliisi.',
      offlinePrompt:
        'Olet offline-tilassa. Yhdistä uudelleen Kalvetraan tehdäksesi tämän tilauksen.',
      connect: 'Yhdistä Kalvetraan',
      reconnect: 'Yhdistä uudelleen',
      available: 'Saatavilla',
      price: 'Hinta',
      success: 'Tilaus lähetetty Kalvetraan. Myyjä vahvistaa toimitustiedot omalta puoleltaan.',
      amount: 'Ostettava määrä',
      exceeds: 'Tässä erässä on saatavilla vain {kg} kg.',
      estimatedTotal: 'Arvioitu kokonaissumma',
      notes: 'Huomiot myyjälle',
      notesPlaceholder:
        'Valinnainen. Kaikki, mitä myyjän pitäisi tietää toimituksesta, pakkauksesta tai näytteistä.',
      submit: 'Tee tilaus',
    },
  },
} satisfies typeof enGB
