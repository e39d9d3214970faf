// The developer simulator's controls in the dev toolbar: German (Germany).
import type enGB from './en-GB'

export default {
  label: 'Simulator',
  start: 'Start',
  pause: 'Pause',
  stop: 'Stopp',
  speed: 'Simulator-Geschwindigkeit',
  times: '{n}×',
} satisfies typeof enGB
