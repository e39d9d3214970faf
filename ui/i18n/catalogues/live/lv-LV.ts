// The developer simulator's controls in the dev toolbar: Latvian.
import type enGB from './en-GB'

export default {
  label: 'Simulators',
  start: 'Sākt',
  pause: 'Pauze',
  stop: 'Apturēt',
  speed: 'Simulatora ātrums',
  times: '{n}×',
} satisfies typeof enGB
