// The developer simulator's controls in the dev toolbar: Estonian.
import type enGB from './en-GB'

export default {
  label: 'Simulaator',
  start: 'Käivita',
  pause: 'Paus',
  stop: 'Peata',
  speed: 'Simulaatori kiirus',
  times: '{n}×',
} satisfies typeof enGB
