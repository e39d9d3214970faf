// The chart markup tools' texts and the chart lanes' names: Slovenian.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Vodoravna črta',
      vline: 'Navpična črta',
      trend: 'Črta trenda',
      text: 'Besedilna opomba',
    },
    clear: 'Počisti vse',
    hint: {
      click: 'Kliknite v graf, da postavite: {tool}',
      trendFirst: 'Kliknite začetno točko trenda',
      trendSecond: 'Kliknite končno točko trenda',
    },
    noteTitle: 'Dodaj opombo',
    notePlaceholder: 'Besedilo opombe',
    noteAdd: 'Dodaj opombo',
    sectionTitle: 'Analitične oznake',
    saveFailed: 'Oznake niso shranjene',
    remove: 'Odstrani',
  },
  lanes: {
    gas: 'Plin',
    fan: 'Ventilator',
    drum: 'Boben',
  },
} satisfies typeof enGB
