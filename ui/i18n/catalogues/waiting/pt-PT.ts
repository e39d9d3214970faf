// The waiting screen, the auto-detection toggle and the chart options menu: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nada planeado.',
    readyTitle: 'Pronto quando estiver.',
    emptyHint: 'Adicione uma torra ao Planeamento para começar.',
    readyHint: 'A sua próxima torra está na fila. Inicie-a abaixo.',
    nextUp: 'A seguir',
    today: 'Hoje',
    viewSchedule: 'Ver planeamento',
    startNow: 'Iniciar agora',
    inProgress: 'Torra em curso',
    scheduleRoast: 'Planear uma torra',
    quickStartLead: 'Novo no Brovika?',
    quickStart: 'Guia de início rápido',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Etapas detetadas automaticamente',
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
