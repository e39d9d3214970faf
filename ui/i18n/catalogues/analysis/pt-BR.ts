// The chart markup tools' texts and the chart lanes' names: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Linha horizontal',
      vline: 'Linha vertical',
      trend: 'Linha de tendência',
      text: 'Nota de texto',
    },
    clear: 'Limpar tudo',
    hint: {
      click: 'Clique no gráfico para posicionar: {tool}',
      trendFirst: 'Clique no ponto inicial da tendência',
      trendSecond: 'Clique no ponto final da tendência',
    },
    noteTitle: 'Adicionar nota',
    notePlaceholder: 'Texto da nota',
    noteAdd: 'Adicionar nota',
    sectionTitle: 'Marcações de análise',
    saveFailed: 'Marcações não salvas',
    remove: 'Remover',
  },
  lanes: {
    gas: 'Gás',
    fan: 'Ventilador',
    drum: 'Tambor',
  },
} satisfies typeof enGB
