// The cuppings screen and the cupping detail: Finnish (Finland).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Kuppaus' },
    empty: 'Ei vielä kuppauksia. Lisää kuppaus valmiista paahdosta.',
    cols: {
      date: 'Päivä',
      coffee: 'Kahvi',
      roast: 'Paahto',
      cupper: 'Kuppaaja',
      score: 'Pisteet',
      notes: 'Muistiinpanot',
    },
    filters: {
      searchPlaceholder: 'Hae kuppauksia…',
      coffeeAll: 'Kaikki kahvit',
      cupperAll: 'Kaikki kuppaajat',
      dateAll: 'Mikä tahansa päivä',
      date7: 'Viimeiset 7 päivää',
      date30: 'Viimeiset 30 päivää',
      date90: 'Viimeiset 90 päivää',
    },
    views: {
      radar: 'Tutka',
      compare: 'Vertailu',
      wheel: 'Kiekko',
      sheet: 'Lomake',
      bars: 'Palkit',
    },
    attrs: {
      aroma: 'Aromi',
      flavor: 'Maku',
      aftertaste: 'Jälkimaku',
      acidity: 'Happamuus',
      body: 'Täyteläisyys',
      balance: 'Tasapaino',
      uniformity: 'Tasaisuus',
      cleanCup: 'Puhtaus',
      sweetness: 'Makeus',
      overall: 'Kokonaisuus',
    },
    band: {
      unscored: 'Pisteyttämätön',
      outstanding: 'Erinomainen',
      excellent: 'Loistava',
      veryGood: 'Erittäin hyvä',
      belowSpecialty: 'Alle erikoiskahvin',
    },
    wheel: {
      fruity: 'Hedelmäinen',
      floral: 'Kukkainen',
      sweet: 'Makea',
      nutcocoa: 'Pähkinä / Kaakao',
      spice: 'Mausteinen',
      roasted: 'Paahteinen',
      green: 'Vihreä / Kasvimainen',
      ferment: 'Hapan / Fermentoitunut',
      other: 'Muu',
    },
    detail: {
      defects: 'Virheet',
      noDescriptors: 'Makuhuomioita ei ole kirjattu.',
      compareTitle: 'Vertaa kuppauksia',
      compareEmpty: 'Tästä kahvista ei ole vielä muita kuppauksia.',
    },
  },
} satisfies typeof enGB
