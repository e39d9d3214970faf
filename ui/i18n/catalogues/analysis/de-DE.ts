// The chart markup tools' texts and the chart lanes' names: German (Germany).
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Horizontale Linie',
      vline: 'Vertikale Linie',
      trend: 'Trendlinie',
      text: 'Textnotiz',
    },
    clear: 'Alle löschen',
    hint: {
      click: 'Klicken Sie in das Diagramm, um Folgendes zu setzen: {tool}',
      trendFirst: 'Klicken Sie auf den Startpunkt des Trends',
      trendSecond: 'Klicken Sie auf den Endpunkt des Trends',
    },
    noteTitle: 'Notiz hinzufügen',
    notePlaceholder: 'Notiztext',
    noteAdd: 'Notiz hinzufügen',
    sectionTitle: 'Analyse-Markierungen',
    saveFailed: 'Markierungen nicht gespeichert',
    remove: 'Entfernen',
  },
  lanes: {
    gas: 'Gas',
    fan: 'Lüfter',
    drum: 'Trommel',
  },
} satisfies typeof enGB
