// The cuppings screen and the cupping detail: Lithuanian (Lithuania).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Degustacija' },
    empty: 'Degustacijų dar nėra. Pridėkite ją prie baigto skrudinimo.',
    cols: {
      date: 'Data',
      coffee: 'Kava',
      roast: 'Skrudinimas',
      cupper: 'Degustuotojas',
      score: 'Balai',
      notes: 'Pastabos',
    },
    filters: {
      searchPlaceholder: 'Ieškoti degustacijų…',
      coffeeAll: 'Visos kavos',
      cupperAll: 'Visi degustuotojai',
      dateAll: 'Bet kuri data',
      date7: 'Paskutinės 7 dienos',
      date30: 'Paskutinės 30 dienų',
      date90: 'Paskutinės 90 dienų',
    },
    views: {
      radar: 'Radaras',
      compare: 'Palyginti',
      wheel: 'Ratas',
      sheet: 'Lapas',
      bars: 'Juostos',
    },
    attrs: {
      aroma: 'Aromatas',
      flavor: 'Skonis',
      aftertaste: 'Poskonis',
      acidity: 'Rūgštumas',
      body: 'Kūnas',
      balance: 'Balansas',
      uniformity: 'Vienodumas',
      cleanCup: 'Švarumas',
      sweetness: 'Saldumas',
      overall: 'Bendras įspūdis',
    },
    band: {
      unscored: 'Neįvertinta',
      outstanding: 'Išskirtinė',
      excellent: 'Puiki',
      veryGood: 'Labai gera',
      belowSpecialty: 'Žemiau specialty lygio',
    },
    wheel: {
      fruity: 'Vaisiniai',
      floral: 'Gėlių',
      sweet: 'Saldūs',
      nutcocoa: 'Riešutai / Kakava',
      spice: 'Prieskoniai',
      roasted: 'Skrudinti',
      green: 'Žali / Augaliniai',
      ferment: 'Rūgštūs / Fermentuoti',
      other: 'Kita',
    },
    detail: {
      defects: 'Defektai',
      noDescriptors: 'Skonio natų neužrašyta.',
      compareTitle: 'Palyginti degustacijas',
      compareEmpty: 'Kitų šios kavos degustacijų dar nėra.',
    },
  },
} satisfies typeof enGB
