// The developer simulator's controls in the dev toolbar: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  label: 'Simulador',
  start: 'Iniciar',
  pause: 'Pausar',
  stop: 'Detener',
  speed: 'Velocidad del simulador',
  times: '{n}×',
} satisfies typeof enGB
