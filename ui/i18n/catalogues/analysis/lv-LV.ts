// The chart markup tools' texts and the chart lanes' names: Latvian.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Horizontāla līnija',
      vline: 'Vertikāla līnija',
      trend: 'Tendences līnija',
      text: 'Teksta piezīme',
    },
    clear: 'Notīrīt visu',
    hint: {
      click: 'Noklikšķiniet uz diagrammas, lai novietotu: {tool}',
      trendFirst: 'Noklikšķiniet uz tendences sākumpunkta',
      trendSecond: 'Noklikšķiniet uz tendences beigu punkta',
    },
    noteTitle: 'Pievienot piezīmi',
    notePlaceholder: 'Piezīmes teksts',
    noteAdd: 'Pievienot piezīmi',
    sectionTitle: 'Analīzes atzīmes',
    saveFailed: 'Atzīmes nav saglabātas',
    remove: 'Noņemt',
  },
  lanes: {
    gas: 'Gāze',
    fan: 'Ventilators',
    drum: 'Bungas',
  },
} satisfies typeof enGB
