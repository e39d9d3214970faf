// The waiting screen, the auto-detection toggle and the chart options menu: Italian.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Niente in programma.',
    readyTitle: 'Pronto quando lo sei tu.',
    emptyHint: 'Aggiungi una tostatura alla Pianificazione per iniziare.',
    readyHint: 'La tua prossima tostatura è in coda. Avviala qui sotto.',
    nextUp: 'Prossima',
    today: 'Oggi',
    viewSchedule: 'Vedi pianificazione',
    startNow: 'Avvia ora',
    inProgress: 'Tostatura in corso',
    scheduleRoast: 'Pianifica una tostatura',
    quickStartLead: 'Nuovo su Brovika?',
    quickStart: 'Guida rapida',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Fasi rilevate automaticamente',
    manual: 'Manuale',
    manualHint: 'Segna le fasi a mano',
  },
  chart: {
    button: 'Grafico',
    lanes: 'Corsie del grafico',
    eventButtons: 'Pulsanti degli eventi',
    gas: 'Gas',
    fan: 'Ventola',
    drum: 'Tamburo',
  },
} satisfies typeof enGB
