// The chart markup tools' texts and the chart lanes' names: French (France).
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Ligne horizontale',
      vline: 'Ligne verticale',
      trend: 'Ligne de tendance',
      text: 'Note texte',
    },
    clear: 'Tout effacer',
    hint: {
      click: 'Cliquez sur le graphique pour placer : {tool}',
      trendFirst: 'Cliquez sur le point de départ de la tendance',
      trendSecond: 'Cliquez sur le point d’arrivée de la tendance',
    },
    noteTitle: 'Ajouter une note',
    notePlaceholder: 'Texte de la note',
    noteAdd: 'Ajouter une note',
    sectionTitle: 'Annotations d’analyse',
    saveFailed: 'Annotations non enregistrées',
    remove: 'Supprimer',
  },
  lanes: {
    gas: 'Gaz',
    fan: 'Ventilateur',
    drum: 'Tambour',
  },
} satisfies typeof enGB
