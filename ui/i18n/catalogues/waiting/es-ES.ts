// The waiting screen, the auto-detection toggle and the chart options menu: Spanish (Spain).
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'No hay nada planificado.',
    readyTitle: 'Listo cuando tú lo estés.',
    emptyHint: 'Añade un tueste a la Planificación para empezar.',
    readyHint: 'Tu próximo tueste está en cola. Inícialo abajo.',
    nextUp: 'A continuación',
    today: 'Hoy',
    viewSchedule: 'Ver planificación',
    startNow: 'Iniciar ahora',
    inProgress: 'Tueste en curso',
    scheduleRoast: 'Planificar un tueste',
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
