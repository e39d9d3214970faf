// The developer simulator's controls in the dev toolbar: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  label: 'Simulador',
  start: 'Iniciar',
  pause: 'Pausa',
  stop: 'Parar',
  speed: 'Velocidade do simulador',
  times: '{n}×',
} satisfies typeof enGB
