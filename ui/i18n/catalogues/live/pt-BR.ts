// The developer simulator's controls in the dev toolbar: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  label: 'Simulador',
  start: 'Iniciar',
  pause: 'Pausar',
  stop: 'Parar',
  speed: 'Velocidade do simulador',
  times: '{n}×',
} satisfies typeof enGB
