// The cuppings screen and the cupping detail: German (Germany).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'Noch keine Cuppings. Fügen Sie eines zu einer abgeschlossenen Röstung hinzu.',
    cols: {
      date: 'Datum',
      coffee: 'Kaffee',
      roast: 'Röstung',
      cupper: 'Verkoster',
      score: 'Bewertung',
      notes: 'Notizen',
    },
    filters: {
      searchPlaceholder: 'Cuppings suchen…',
      coffeeAll: 'Alle Kaffees',
      cupperAll: 'Alle Verkoster',
      dateAll: 'Beliebiges Datum',
      date7: 'Letzte 7 Tage',
      date30: 'Letzte 30 Tage',
      date90: 'Letzte 90 Tage',
    },
    views: {
      radar: 'Radar',
      compare: 'Vergleich',
      wheel: 'Rad',
      sheet: 'Bogen',
      bars: 'Balken',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Geschmack',
      aftertaste: 'Nachgeschmack',
      acidity: 'Säure',
      body: 'Körper',
      balance: 'Balance',
      uniformity: 'Gleichmäßigkeit',
      cleanCup: 'Sauberkeit',
      sweetness: 'Süße',
      overall: 'Gesamteindruck',
    },
    band: {
      unscored: 'Ohne Bewertung',
      outstanding: 'Herausragend',
      excellent: 'Exzellent',
      veryGood: 'Sehr gut',
      belowSpecialty: 'Unter Specialty',
    },
    wheel: {
      fruity: 'Fruchtig',
      floral: 'Blumig',
      sweet: 'Süß',
      nutcocoa: 'Nussig / Kakao',
      spice: 'Würzig',
      roasted: 'Röstig',
      green: 'Grün / Vegetativ',
      ferment: 'Sauer / Fermentiert',
      other: 'Sonstige',
    },
    detail: {
      defects: 'Defekte',
      noDescriptors: 'Keine Geschmacksnoten erfasst.',
      compareTitle: 'Cuppings vergleichen',
      compareEmpty: 'Noch keine weiteren Cuppings dieses Kaffees.',
    },
  },
} satisfies typeof enGB
