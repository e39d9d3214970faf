// The chart markup tools' texts and the chart lanes' names: Italian.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Linea orizzontale',
      vline: 'Linea verticale',
      trend: 'Linea di tendenza',
      text: 'Nota di testo',
    },
    clear: 'Cancella tutto',
    hint: {
      click: 'Fai clic sul grafico per inserire: {tool}',
      trendFirst: 'Fai clic sul punto iniziale della tendenza',
      trendSecond: 'Fai clic sul punto finale della tendenza',
    },
    noteTitle: 'Aggiungi nota',
    notePlaceholder: 'Testo della nota',
    noteAdd: 'Aggiungi nota',
    sectionTitle: 'Annotazioni di analisi',
    saveFailed: 'Annotazioni non salvate',
    remove: 'Rimuovi',
  },
  lanes: {
    gas: 'Gas',
    fan: 'Ventola',
    drum: 'Tamburo',
  },
} satisfies typeof enGB
