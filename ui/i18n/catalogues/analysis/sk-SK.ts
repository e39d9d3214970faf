// The chart markup tools' texts and the chart lanes' names: Slovak.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Vodorovná čiara',
      vline: 'Zvislá čiara',
      trend: 'Čiara trendu',
      text: 'Textová poznámka',
    },
    clear: 'Vymazať všetko',
    hint: {
      click: 'Kliknutím do grafu umiestnite: {tool}',
      trendFirst: 'Kliknite na začiatočný bod trendu',
      trendSecond: 'Kliknite na koncový bod trendu',
    },
    noteTitle: 'Pridať poznámku',
    notePlaceholder: 'Text poznámky',
    noteAdd: 'Pridať poznámku',
    sectionTitle: 'Analytické značky',
    saveFailed: 'Značky neboli uložené',
    remove: 'Odstrániť',
  },
  lanes: {
    gas: 'Plyn',
    fan: 'Ventilátor',
    drum: 'Bubon',
  },
} satisfies typeof enGB
