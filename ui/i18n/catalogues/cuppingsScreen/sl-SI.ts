// The cuppings screen and the cupping detail: Slovenian (Slovenia).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Degustacija' },
    empty: 'Degustacij še ni. Dodajte jo pri končanem praženju.',
    cols: {
      date: 'Datum',
      coffee: 'Kava',
      roast: 'Praženje',
      cupper: 'Degustator',
      score: 'Ocena',
      notes: 'Opombe',
    },
    filters: {
      searchPlaceholder: 'Išči degustacije…',
      coffeeAll: 'Vse kave',
      cupperAll: 'Vsi degustatorji',
      dateAll: 'Kateri koli datum',
      date7: 'Zadnjih 7 dni',
      date30: 'Zadnjih 30 dni',
      date90: 'Zadnjih 90 dni',
    },
    views: {
      radar: 'Radar',
      compare: 'Primerjava',
      wheel: 'Kolo',
      sheet: 'List',
      bars: 'Stolpci',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Okus',
      aftertaste: 'Pookus',
      acidity: 'Kislost',
      body: 'Telo',
      balance: 'Uravnoteženost',
      uniformity: 'Enakomernost',
      cleanCup: 'Čistost',
      sweetness: 'Sladkost',
      overall: 'Skupni vtis',
    },
    band: {
      unscored: 'Brez ocene',
      outstanding: 'Izjemna',
      excellent: 'Odlična',
      veryGood: 'Zelo dobra',
      belowSpecialty: 'Pod ravnjo specialty',
    },
    wheel: {
      fruity: 'Sadno',
      floral: 'Cvetlično',
      sweet: 'Sladko',
      nutcocoa: 'Oreščki / Kakav',
      spice: 'Začimbno',
      roasted: 'Praženo',
      green: 'Zeleno / Rastlinsko',
      ferment: 'Kislo / Fermentirano',
      other: 'Drugo',
    },
    detail: {
      defects: 'Napake',
      noDescriptors: 'Ni zabeleženih okusnih not.',
      compareTitle: 'Primerjaj degustacije',
      compareEmpty: 'Te kave še ni drugih degustacij.',
    },
  },
} satisfies typeof enGB
