// The developer simulator's controls in the dev toolbar: Slovenian.
import type enGB from './en-GB'

export default {
  label: 'Simulator',
  start: 'Zaženi',
  pause: 'Premor',
  stop: 'Ustavi',
  speed: 'Hitrost simulatorja',
  times: '{n}×',
} satisfies typeof enGB
