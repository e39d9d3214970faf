// The cuppings screen and the cupping detail: Dutch (Netherlands).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'Nog geen cuppings. Voeg er een toe vanuit een voltooide branding.',
    cols: {
      date: 'Datum',
      coffee: 'Koffie',
      roast: 'Branding',
      cupper: 'Proever',
      score: 'Score',
      notes: 'Notities',
    },
    filters: {
      searchPlaceholder: 'Cuppings zoeken…',
      coffeeAll: 'Alle koffies',
      cupperAll: 'Alle proevers',
      dateAll: 'Elke datum',
      date7: 'Laatste 7 dagen',
      date30: 'Laatste 30 dagen',
      date90: 'Laatste 90 dagen',
    },
    views: {
      radar: 'Radar',
      compare: 'Vergelijken',
      wheel: 'Wiel',
      sheet: 'Formulier',
      bars: 'Balken',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Smaak',
      aftertaste: 'Nasmaak',
      acidity: 'Aciditeit',
      body: 'Body',
      balance: 'Balans',
      uniformity: 'Uniformiteit',
      cleanCup: 'Zuiverheid',
      sweetness: 'Zoetheid',
      overall: 'Totaalindruk',
    },
    band: {
      unscored: 'Geen score',
      outstanding: 'Uitmuntend',
      excellent: 'Uitstekend',
      veryGood: 'Zeer goed',
      belowSpecialty: 'Onder specialty',
    },
    wheel: {
      fruity: 'Fruitig',
      floral: 'Bloemig',
      sweet: 'Zoet',
      nutcocoa: 'Noten / Cacao',
      spice: 'Kruidig',
      roasted: 'Geroosterd',
      green: 'Groen / Plantaardig',
      ferment: 'Zuur / Gefermenteerd',
      other: 'Overig',
    },
    detail: {
      defects: 'Defecten',
      noDescriptors: 'Geen smaaknotities vastgelegd.',
      compareTitle: 'Cuppings vergelijken',
      compareEmpty: 'Nog geen andere cuppings van deze koffie.',
    },
  },
} satisfies typeof enGB
