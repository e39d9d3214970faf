// The chart markup tools' texts and the chart lanes' names: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Línea horizontal',
      vline: 'Línea vertical',
      trend: 'Línea de tendencia',
      text: 'Nota de texto',
    },
    clear: 'Borrar todo',
    hint: {
      click: 'Haz clic en el gráfico para colocar: {tool}',
      trendFirst: 'Haz clic en el punto inicial de la tendencia',
      trendSecond: 'Haz clic en el punto final de la tendencia',
    },
    noteTitle: 'Agregar nota',
    notePlaceholder: 'Texto de la nota',
    noteAdd: 'Agregar nota',
    sectionTitle: 'Marcas de análisis',
    saveFailed: 'Marcas no guardadas',
    remove: 'Quitar',
  },
  lanes: {
    gas: 'Gas',
    fan: 'Ventilador',
    drum: 'Tambor',
  },
} satisfies typeof enGB
