// The waiting screen, the auto-detection toggle and the chart options menu: French.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Rien de planifié.',
    readyTitle: 'Prêt quand vous l’êtes.',
    emptyHint: 'Ajoutez une torréfaction au Planning pour commencer.',
    readyHint: 'Votre prochaine torréfaction est en file. Lancez-la ci-dessous.',
    nextUp: 'À suivre',
    today: 'Aujourd’hui',
    viewSchedule: 'Voir le planning',
    startNow: 'Démarrer',
    inProgress: 'Torréfaction en cours',
    scheduleRoast: 'Planifier une torréfaction',
    quickStartLead: 'Nouveau sur Brovika ?',
    quickStart: 'Guide de démarrage rapide',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Étapes détectées automatiquement',
    manual: 'Manuel',
    manualHint: 'Marquez les étapes à la main',
  },
  chart: {
    button: 'Graphique',
    lanes: 'Pistes du graphique',
    eventButtons: 'Boutons d’événements',
    gas: 'Gaz',
    fan: 'Ventilateur',
    drum: 'Tambour',
  },
} satisfies typeof enGB
