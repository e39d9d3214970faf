// The cuppings screen and the cupping detail: Portuguese (Portugal).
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
      searchPlaceholder: 'Pesquisar cuppings…',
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
      aftertaste: 'Final',
      acidity: 'Acidez',
      body: 'Corpo',
      balance: 'Equilíbrio',
      uniformity: 'Uniformidade',
      cleanCup: 'Chávena limpa',
      sweetness: 'Doçura',
      overall: 'Global',
    },
    band: {
      unscored: 'Sem pontuação',
      outstanding: 'Excecional',
      excellent: 'Excelente',
      veryGood: 'Muito bom',
      belowSpecialty: 'Abaixo de especialidade',
    },
    wheel: {
      fruity: 'Frutado',
      floral: 'Floral',
      sweet: 'Doce',
      nutcocoa: 'Frutos secos / Cacau',
      spice: 'Especiarias',
      roasted: 'Torrado',
      green: 'Verde / Vegetal',
      ferment: 'Ácido / Fermentado',
      other: 'Outros',
    },
    detail: {
      defects: 'Defeitos',
      noDescriptors: 'Nenhuma nota de prova registada.',
      compareTitle: 'Comparar cuppings',
      compareEmpty: 'Ainda não há outros cuppings deste café.',
    },
  },
} satisfies typeof enGB
