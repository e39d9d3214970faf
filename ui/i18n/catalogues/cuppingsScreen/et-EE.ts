// The cuppings screen and the cupping detail: Estonian (Estonia).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Degusteerimine' },
    empty: 'Degusteerimisi veel pole. Lisage üks lõpetatud röstimise juurest.',
    cols: {
      date: 'Kuupäev',
      coffee: 'Kohv',
      roast: 'Röstimine',
      cupper: 'Degusteerija',
      score: 'Hinne',
      notes: 'Märkmed',
    },
    filters: {
      searchPlaceholder: 'Otsi degusteerimisi…',
      coffeeAll: 'Kõik kohvid',
      cupperAll: 'Kõik degusteerijad',
      dateAll: 'Iga kuupäev',
      date7: 'Viimased 7 päeva',
      date30: 'Viimased 30 päeva',
      date90: 'Viimased 90 päeva',
    },
    views: {
      radar: 'Radar',
      compare: 'Võrdlus',
      wheel: 'Ratas',
      sheet: 'Leht',
      bars: 'Tulbad',
    },
    attrs: {
      aroma: 'Aroom',
      flavor: 'Maitse',
      aftertaste: 'Järelmaitse',
      acidity: 'Happesus',
      body: 'Keha',
      balance: 'Tasakaal',
      uniformity: 'Ühtlus',
      cleanCup: 'Puhtus',
      sweetness: 'Magusus',
      overall: 'Üldmulje',
    },
    band: {
      unscored: 'Hindamata',
      outstanding: 'Silmapaistev',
      excellent: 'Suurepärane',
      veryGood: 'Väga hea',
      belowSpecialty: 'Alla eripärase taseme',
    },
    wheel: {
      fruity: 'Puuviljane',
      floral: 'Lilleline',
      sweet: 'Magus',
      nutcocoa: 'Pähkel / Kakao',
      spice: 'Vürtsikas',
      roasted: 'Röstine',
      green: 'Roheline / Taimne',
      ferment: 'Hapu / Kääritatud',
      other: 'Muu',
    },
    detail: {
      defects: 'Defektid',
      noDescriptors: 'Maitsemärkmeid pole salvestatud.',
      compareTitle: 'Võrdle degusteerimisi',
      compareEmpty: 'Selle kohvi muid degusteerimisi veel pole.',
    },
  },
} satisfies typeof enGB
