// The chart markup tools' texts and the chart lanes' names: Estonian.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Horisontaaljoon',
      vline: 'Vertikaaljoon',
      trend: 'Trendijoon',
      text: 'Tekstimärkus',
    },
    clear: 'Tühjenda kõik',
    hint: {
      click: 'Klõpsake diagrammil, et paigutada: {tool}',
      trendFirst: 'Klõpsake trendi alguspunktil',
      trendSecond: 'Klõpsake trendi lõpp-punktil',
    },
    noteTitle: 'Lisa märkus',
    notePlaceholder: 'Märkuse tekst',
    noteAdd: 'Lisa märkus',
    sectionTitle: 'Analüüsi märgistus',
    saveFailed: 'Märgistust ei salvestatud',
    remove: 'Eemalda',
  },
  lanes: {
    gas: 'Gaas',
    fan: 'Ventilaator',
    drum: 'Trummel',
  },
} satisfies typeof enGB
