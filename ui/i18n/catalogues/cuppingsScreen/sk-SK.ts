// The cuppings screen and the cupping detail: Slovak (Slovakia).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Degustácia' },
    empty: 'Zatiaľ žiadne degustácie. Pridajte ju k dokončenému praženiu.',
    cols: {
      date: 'Dátum',
      coffee: 'Káva',
      roast: 'Praženie',
      cupper: 'Degustátor',
      score: 'Skóre',
      notes: 'Poznámky',
    },
    filters: {
      searchPlaceholder: 'Hľadať degustácie…',
      coffeeAll: 'Všetky kávy',
      cupperAll: 'Všetci degustátori',
      dateAll: 'Ľubovoľný dátum',
      date7: 'Posledných 7 dní',
      date30: 'Posledných 30 dní',
      date90: 'Posledných 90 dní',
    },
    views: {
      radar: 'Radar',
      compare: 'Porovnať',
      wheel: 'Koleso',
      sheet: 'Hárok',
      bars: 'Pruhy',
    },
    attrs: {
      aroma: 'Aróma',
      flavor: 'Chuť',
      aftertaste: 'Dochuť',
      acidity: 'Acidita',
      body: 'Telo',
      balance: 'Vyváženosť',
      uniformity: 'Jednotnosť',
      cleanCup: 'Čistota',
      sweetness: 'Sladkosť',
      overall: 'Celkový dojem',
    },
    band: {
      unscored: 'Bez hodnotenia',
      outstanding: 'Výnimočná',
      excellent: 'Vynikajúca',
      veryGood: 'Veľmi dobrá',
      belowSpecialty: 'Pod úrovňou specialty',
    },
    wheel: {
      fruity: 'Ovocné',
      floral: 'Kvetinové',
      sweet: 'Sladké',
      nutcocoa: 'Orechy / Kakao',
      spice: 'Korenisté',
      roasted: 'Pražené',
      green: 'Zelené / Rastlinné',
      ferment: 'Kyslé / Fermentované',
      other: 'Iné',
    },
    detail: {
      defects: 'Chyby',
      noDescriptors: 'Nie sú zaznamenané žiadne chuťové tóny.',
      compareTitle: 'Porovnať degustácie',
      compareEmpty: 'Zatiaľ žiadne ďalšie degustácie tejto kávy.',
    },
  },
} satisfies typeof enGB
