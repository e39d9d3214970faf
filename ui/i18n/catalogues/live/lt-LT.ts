// The developer simulator's controls in the dev toolbar: Lithuanian.
import type enGB from './en-GB'

export default {
  label: 'Simuliatorius',
  start: 'Pradėti',
  pause: 'Pristabdyti',
  stop: 'Sustabdyti',
  speed: 'Simuliatoriaus greitis',
  times: '{n}×',
} satisfies typeof enGB
