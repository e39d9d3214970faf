// The developer simulator's controls in the dev toolbar: Dutch.
import type enGB from './en-GB'

export default {
  label: 'Simulator',
  start: 'Starten',
  pause: 'Pauzeren',
  stop: 'Stoppen',
  speed: 'Snelheid van de simulator',
  times: '{n}×',
} satisfies typeof enGB
