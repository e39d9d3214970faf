// The cuppings screen and the cupping detail: English (US).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'No cuppings yet. Add one from a completed roast.',
    cols: {
      date: 'Date',
      coffee: 'Coffee',
      roast: 'Roast',
      cupper: 'Cupper',
      score: 'Score',
      notes: 'Notes',
    },
    filters: {
      searchPlaceholder: 'Search cuppings…',
      coffeeAll: 'All coffees',
      cupperAll: 'All cuppers',
      dateAll: 'Any date',
      date7: 'Last 7 days',
      date30: 'Last 30 days',
      date90: 'Last 90 days',
    },
    views: {
      radar: 'Radar',
      compare: 'Compare',
      wheel: 'Wheel',
      sheet: 'Sheet',
      bars: 'Bars',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Flavor',
      aftertaste: 'Aftertaste',
      acidity: 'Acidity',
      body: 'Body',
      balance: 'Balance',
      uniformity: 'Uniformity',
      cleanCup: 'Clean cup',
      sweetness: 'Sweetness',
      overall: 'Overall',
    },
    band: {
      unscored: 'Unscored',
      outstanding: 'Outstanding',
      excellent: 'Excellent',
      veryGood: 'Very good',
      belowSpecialty: 'Below specialty',
    },
    wheel: {
      fruity: 'Fruity',
      floral: 'Floral',
      sweet: 'Sweet',
      nutcocoa: 'Nutty / Cocoa',
      spice: 'Spice',
      roasted: 'Roasted',
      green: 'Green / Vegetative',
      ferment: 'Sour / Fermented',
      other: 'Other',
    },
    detail: {
      defects: 'Defects',
      noDescriptors: 'No tasting notes recorded.',
      compareTitle: 'Compare cuppings',
      compareEmpty: 'No other cuppings of this coffee yet.',
    },
  },
} satisfies typeof enGB
