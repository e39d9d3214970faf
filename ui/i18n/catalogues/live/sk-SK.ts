// The developer simulator's controls in the dev toolbar: Slovak.
import type enGB from './en-GB'

export default {
  label: 'Simulátor',
  start: 'Spustiť',
  pause: 'Pozastaviť',
  stop: 'Zastaviť',
  speed: 'Rýchlosť simulátora',
  times: '{n}×',
} satisfies typeof enGB
