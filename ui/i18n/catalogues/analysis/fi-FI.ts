// The chart markup tools' texts and the chart lanes' names: Finnish.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Vaakaviiva',
      vline: 'Pystyviiva',
      trend: 'Trendiviiva',
      text: 'Tekstimuistiinpano',
    },
    clear: 'Tyhjennä kaikki',
    hint: {
      click: 'Napsauta kaaviota sijoittaaksesi: {tool}',
      trendFirst: 'Napsauta trendin alkupistettä',
      trendSecond: 'Napsauta trendin loppupistettä',
    },
    noteTitle: 'Lisää muistiinpano',
    notePlaceholder: 'Muistiinpanon teksti',
    noteAdd: 'Lisää muistiinpano',
    sectionTitle: 'Analyysimerkinnät',
    saveFailed: 'Merkintöjä ei tallennettu',
    remove: 'Poista',
  },
  lanes: {
    gas: 'Kaasu',
    fan: 'Puhallin',
    drum: 'Rumpu',
  },
} satisfies typeof enGB
