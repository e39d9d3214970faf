// The developer simulator's controls in the dev toolbar: English (US).
import type enGB from './en-GB'

export default {
  label: 'Simulator',
  start: 'Start',
  pause: 'Pause',
  stop: 'Stop',
  speed: 'Simulator speed',
  times: '{n}×',
} satisfies typeof enGB
