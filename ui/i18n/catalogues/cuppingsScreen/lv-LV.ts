// The cuppings screen and the cupping detail: Latvian (Latvia).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Degustācija' },
    empty: 'Degustāciju vēl nav. Pievienojiet to pabeigtam grauzdējumam.',
    cols: {
      date: 'Datums',
      coffee: 'Kafija',
      roast: 'Grauzdējums',
      cupper: 'Degustētājs',
      score: 'Vērtējums',
      notes: 'Piezīmes',
    },
    filters: {
      searchPlaceholder: 'Meklēt degustācijas…',
      coffeeAll: 'Visas kafijas',
      cupperAll: 'Visi degustētāji',
      dateAll: 'Jebkurš datums',
      date7: 'Pēdējās 7 dienas',
      date30: 'Pēdējās 30 dienas',
      date90: 'Pēdējās 90 dienas',
    },
    views: {
      radar: 'Radars',
      compare: 'Salīdzināt',
      wheel: 'Ritenis',
      sheet: 'Lapa',
      bars: 'Joslas',
    },
    attrs: {
      aroma: 'Aromāts',
      flavor: 'Garša',
      aftertaste: 'Pēcgarša',
      acidity: 'Skābums',
      body: 'Miesa',
      balance: 'Līdzsvars',
      uniformity: 'Vienmērība',
      cleanCup: 'Tīrība',
      sweetness: 'Saldums',
      overall: 'Kopiespaids',
    },
    band: {
      unscored: 'Nav novērtēts',
      outstanding: 'Izcils',
      excellent: 'Teicams',
      veryGood: 'Ļoti labs',
      belowSpecialty: 'Zem specialty līmeņa',
    },
    wheel: {
      fruity: 'Augļu',
      floral: 'Ziedu',
      sweet: 'Saldās',
      nutcocoa: 'Rieksti / Kakao',
      spice: 'Garšvielas',
      roasted: 'Grauzdētās',
      green: 'Zaļās / Augu',
      ferment: 'Skābās / Raudzētās',
      other: 'Citas',
    },
    detail: {
      defects: 'Defekti',
      noDescriptors: 'Garšas notis nav reģistrētas.',
      compareTitle: 'Salīdzināt degustācijas',
      compareEmpty: 'Šai kafijai citu degustāciju vēl nav.',
    },
  },
} satisfies typeof enGB
