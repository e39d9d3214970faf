// The developer simulator's controls in the dev toolbar: Finnish.
import type enGB from './en-GB'

export default {
  label: 'Simulaattori',
  start: 'Käynnistä',
  pause: 'Tauko',
  stop: 'Pysäytä',
  speed: 'Simulaattorin nopeus',
  times: '{n}×',
} satisfies typeof enGB
