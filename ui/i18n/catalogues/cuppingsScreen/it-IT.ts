// The cuppings screen and the cupping detail: Italian (Italy).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'Ancora nessun cupping. Aggiungine uno da una tostatura completata.',
    cols: {
      date: 'Data',
      coffee: 'Caffè',
      roast: 'Tostatura',
      cupper: 'Assaggiatore',
      score: 'Punteggio',
      notes: 'Note',
    },
    filters: {
      searchPlaceholder: 'Cerca cupping…',
      coffeeAll: 'Tutti i caffè',
      cupperAll: 'Tutti gli assaggiatori',
      dateAll: 'Qualsiasi data',
      date7: 'Ultimi 7 giorni',
      date30: 'Ultimi 30 giorni',
      date90: 'Ultimi 90 giorni',
    },
    views: {
      radar: 'Radar',
      compare: 'Confronta',
      wheel: 'Ruota',
      sheet: 'Scheda',
      bars: 'Barre',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Sapore',
      aftertaste: 'Retrogusto',
      acidity: 'Acidità',
      body: 'Corpo',
      balance: 'Equilibrio',
      uniformity: 'Uniformità',
      cleanCup: 'Pulizia',
      sweetness: 'Dolcezza',
      overall: 'Giudizio complessivo',
    },
    band: {
      unscored: 'Senza punteggio',
      outstanding: 'Eccezionale',
      excellent: 'Eccellente',
      veryGood: 'Molto buono',
      belowSpecialty: 'Sotto lo specialty',
    },
    wheel: {
      fruity: 'Fruttato',
      floral: 'Floreale',
      sweet: 'Dolce',
      nutcocoa: 'Frutta secca / Cacao',
      spice: 'Speziato',
      roasted: 'Tostato',
      green: 'Verde / Vegetale',
      ferment: 'Acido / Fermentato',
      other: 'Altro',
    },
    detail: {
      defects: 'Difetti',
      noDescriptors: 'Nessuna nota di assaggio registrata.',
      compareTitle: 'Confronta cupping',
      compareEmpty: 'Ancora nessun altro cupping di questo caffè.',
    },
  },
} satisfies typeof enGB
