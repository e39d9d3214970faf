// The cuppings screen and the cupping detail: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Catación' },
    empty: 'Todavía no hay cataciones. Agrega una desde un tueste terminado.',
    cols: {
      date: 'Fecha',
      coffee: 'Café',
      roast: 'Tueste',
      cupper: 'Catador',
      score: 'Puntaje',
      notes: 'Notas',
    },
    filters: {
      searchPlaceholder: 'Buscar cataciones…',
      coffeeAll: 'Todos los cafés',
      cupperAll: 'Todos los catadores',
      dateAll: 'Cualquier fecha',
      date7: 'Últimos 7 días',
      date30: 'Últimos 30 días',
      date90: 'Últimos 90 días',
    },
    views: {
      radar: 'Radar',
      compare: 'Comparar',
      wheel: 'Rueda',
      sheet: 'Hoja',
      bars: 'Barras',
    },
    attrs: {
      aroma: 'Aroma',
      flavor: 'Sabor',
      aftertaste: 'Retrogusto',
      acidity: 'Acidez',
      body: 'Cuerpo',
      balance: 'Balance',
      uniformity: 'Uniformidad',
      cleanCup: 'Taza limpia',
      sweetness: 'Dulzor',
      overall: 'General',
    },
    band: {
      unscored: 'Sin puntaje',
      outstanding: 'Sobresaliente',
      excellent: 'Excelente',
      veryGood: 'Muy bueno',
      belowSpecialty: 'Debajo de especialidad',
    },
    wheel: {
      fruity: 'Frutal',
      floral: 'Floral',
      sweet: 'Dulce',
      nutcocoa: 'Nuez / Cacao',
      spice: 'Especias',
      roasted: 'Tostado',
      green: 'Verde / Vegetal',
      ferment: 'Ácido / Fermentado',
      other: 'Otros',
    },
    detail: {
      defects: 'Defectos',
      noDescriptors: 'No se registraron notas de cata.',
      compareTitle: 'Comparar cataciones',
      compareEmpty: 'Todavía no hay otras cataciones de este café.',
    },
  },
} satisfies typeof enGB
