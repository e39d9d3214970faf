// The waiting screen, the auto-detection toggle and the chart options menu: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'No hay nada programado.',
    readyTitle: 'Listo cuando tú lo estés.',
    emptyHint: 'Agrega un tueste a la Programación para empezar.',
    readyHint: 'Tu próximo tueste está en cola. Inícialo abajo.',
    nextUp: 'Siguiente',
    today: 'Hoy',
    viewSchedule: 'Ver programación',
    startNow: 'Iniciar ahora',
    inProgress: 'Tueste en curso',
    scheduleRoast: 'Programar un tueste',
    quickStartLead: '¿Nuevo en Brovika?',
    quickStart: 'Guía de inicio rápido',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Etapas detectadas automáticamente',
    manual: 'Manual',
    manualHint: 'Marca las etapas manualmente',
  },
  chart: {
    button: 'Gráfico',
    lanes: 'Carriles del gráfico',
    eventButtons: 'Botones de eventos',
    gas: 'Gas',
    fan: 'Ventilador',
    drum: 'Tambor',
  },
} satisfies typeof enGB
