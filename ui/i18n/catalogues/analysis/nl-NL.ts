// The chart markup tools' texts and the chart lanes' names: Dutch.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Horizontale lijn',
      vline: 'Verticale lijn',
      trend: 'Trendlijn',
      text: 'Tekstnotitie',
    },
    clear: 'Alles wissen',
    hint: {
      click: 'Klik in de grafiek om te plaatsen: {tool}',
      trendFirst: 'Klik op het beginpunt van de trend',
      trendSecond: 'Klik op het eindpunt van de trend',
    },
    noteTitle: 'Notitie toevoegen',
    notePlaceholder: 'Notitietekst',
    noteAdd: 'Notitie toevoegen',
    sectionTitle: 'Analyse-markeringen',
    saveFailed: 'Markeringen niet opgeslagen',
    remove: 'Verwijderen',
  },
  lanes: {
    gas: 'Gas',
    fan: 'Ventilator',
    drum: 'Trommel',
  },
} satisfies typeof enGB
