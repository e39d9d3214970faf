// The developer simulator's controls in the dev toolbar: French (France).
import type enGB from './en-GB'

export default {
  label: 'Simulateur',
  start: 'Démarrer',
  pause: 'Pause',
  stop: 'Arrêter',
  speed: 'Vitesse du simulateur',
  times: '{n}×',
} satisfies typeof enGB
