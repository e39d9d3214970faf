// The chart markup tools' texts and the chart lanes' names: Lithuanian.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Horizontali linija',
      vline: 'Vertikali linija',
      trend: 'Tendencijos linija',
      text: 'Teksto pastaba',
    },
    clear: 'Išvalyti viską',
    hint: {
      click: 'Spustelėkite diagramą, kad įterptumėte: {tool}',
      trendFirst: 'Spustelėkite tendencijos pradžios tašką',
      trendSecond: 'Spustelėkite tendencijos pabaigos tašką',
    },
    noteTitle: 'Pridėti pastabą',
    notePlaceholder: 'Pastabos tekstas',
    noteAdd: 'Pridėti pastabą',
    sectionTitle: 'Analizės žymos',
    saveFailed: 'Žymos neišsaugotos',
    remove: 'Pašalinti',
  },
  lanes: {
    gas: 'Dujos',
    fan: 'Ventiliatorius',
    drum: 'Būgnas',
  },
} satisfies typeof enGB
