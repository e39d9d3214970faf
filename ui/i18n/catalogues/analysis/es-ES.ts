// The chart markup tools' texts and the chart lanes' names: Spanish (Spain).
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
      click: 'Haga clic en el gráfico para colocar: {tool}',
      trendFirst: 'Haga clic en el punto inicial de la tendencia',
      trendSecond: 'Haga clic en el punto final de la tendencia',
    },
    noteTitle: 'Añadir nota',
    notePlaceholder: 'Texto de la nota',
    noteAdd: 'Añadir nota',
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
