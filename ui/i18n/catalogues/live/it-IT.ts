// The developer simulator's controls in the dev toolbar: Italian.
import type enGB from './en-GB'

export default {
  label: 'Simulatore',
  start: 'Avvia',
  pause: 'Pausa',
  stop: 'Ferma',
  speed: 'Velocità del simulatore',
  times: '{n}×',
} satisfies typeof enGB
