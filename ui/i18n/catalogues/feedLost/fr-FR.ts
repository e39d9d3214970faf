// The lost-feed banner and stale readouts: French (France).
import type enGB from './en-GB'

export default {
  feedLost: {
    title: 'Aucune mesure de {device}',
    age: 'Dernière mesure il y a {seconds} s',
    detail:
      'Le chrono de la torréfaction continue ; le graphique laisse un vide jusqu’au retour des mesures.',
    unknownDevice: 'la torréfacteuse',
  },
} satisfies typeof enGB
