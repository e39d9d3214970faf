// The waiting screen, the auto-detection toggle and the chart options menu: Portuguese (Brazil).
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nada programado.',
    readyTitle: 'Pronto quando você estiver.',
    emptyHint: 'Adicione uma torra à Programação para começar.',
    readyHint: 'Sua próxima torra está na fila. Inicie-a abaixo.',
    nextUp: 'A seguir',
    today: 'Hoje',
    viewSchedule: 'Ver programação',
    startNow: 'Iniciar agora',
    inProgress: 'Torra em andamento',
    scheduleRoast: 'Programar uma torra',
    quickStartLead: 'Novo no Brovika?',
    quickStart: 'Guia de início rápido',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Etapas detectadas automaticamente',
    manual: 'Manual',
    manualHint: 'Marque as etapas manualmente',
  },
  chart: {
    button: 'Gráfico',
    lanes: 'Faixas do gráfico',
    eventButtons: 'Botões de eventos',
    gas: 'Gás',
    fan: 'Ventilador',
    drum: 'Tambor',
  },
} satisfies typeof enGB
