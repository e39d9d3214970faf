// The cuppings screen and the cupping detail: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'Ainda não há cuppings. Adicione um a partir de uma torra concluída.',
    cols: {
      date: 'Data',
      coffee: 'Café',
      roast: 'Torra',
      cupper: 'Provador',
      score: 'Pontuação',
      notes: 'Notas',
    },
    filters: {
      searchPlaceholder: 'Buscar cuppings…',
      coffeeAll: 'Todos os cafés',
      cupperAll: 'Todos os provadores',
      dateAll: 'Qualquer data',
      date7: 'Últimos 7 dias',
      date30: 'Últimos 30 dias',
      date90: 'Últimos 90 dias',
    },
    views: {
      radar: 'Radar',
      compare: 'Comparar',
      wheel: 'Roda',
      sheet: 'Ficha',
      bars: 'Barras',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Sabor',
      aftertaste: 'Finalização',
      acidity: 'Acidez',
      body: 'Corpo',
      balance: 'Equilíbrio',
      uniformity: 'Uniformidade',
      cleanCup: 'Xícara limpa',
      sweetness: 'Doçura',
      overall: 'Geral',
    },
    band: {
      unscored: 'Sem pontuação',
      outstanding: 'Excepcional',
      excellent: 'Excelente',
      veryGood: 'Muito bom',
      belowSpecialty: 'Abaixo de especial',
    },
    wheel: {
      fruity: 'Frutado',
      floral: 'Floral',
      sweet: 'Doce',
      nutcocoa: 'Nozes / Cacau',
      spice: 'Especiarias',
      roasted: 'Torrado',
      green: 'Verde / Vegetal',
      ferment: 'Ácido / Fermentado',
      other: 'Outros',
    },
    detail: {
      defects: 'Defeitos',
      noDescriptors: 'Nenhuma nota sensorial registrada.',
      compareTitle: 'Comparar cuppings',
      compareEmpty: 'Ainda não há outros cuppings deste café.',
    },
  },
} satisfies typeof enGB
