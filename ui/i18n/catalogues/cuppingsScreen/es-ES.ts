// The cuppings screen and the cupping detail: Spanish (Spain).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cata' },
    empty: 'Aún no hay catas. Añade una desde un tueste terminado.',
    cols: {
      date: 'Fecha',
      coffee: 'Café',
      roast: 'Tueste',
      cupper: 'Catador',
      score: 'Puntuación',
      notes: 'Notas',
    },
    filters: {
      searchPlaceholder: 'Buscar catas…',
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
      aftertaste: 'Regusto',
      acidity: 'Acidez',
      body: 'Cuerpo',
      balance: 'Equilibrio',
      uniformity: 'Uniformidad',
      cleanCup: 'Taza limpia',
      sweetness: 'Dulzor',
      overall: 'Impresión global',
    },
    band: {
      unscored: 'Sin puntuar',
      outstanding: 'Sobresaliente',
      excellent: 'Excelente',
      veryGood: 'Muy bueno',
      belowSpecialty: 'Por debajo de especialidad',
    },
    wheel: {
      fruity: 'Afrutado',
      floral: 'Floral',
      sweet: 'Dulce',
      nutcocoa: 'Frutos secos / Cacao',
      spice: 'Especiado',
      roasted: 'Tostado',
      green: 'Verde / Vegetal',
      ferment: 'Ácido / Fermentado',
      other: 'Otros',
    },
    detail: {
      defects: 'Defectos',
      noDescriptors: 'No hay notas de cata registradas.',
      compareTitle: 'Comparar catas',
      compareEmpty: 'Aún no hay otras catas de este café.',
    },
  },
} satisfies typeof enGB
