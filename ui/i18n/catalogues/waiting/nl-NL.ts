// The waiting screen, the auto-detection toggle and the chart options menu: Dutch.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Niets gepland.',
    readyTitle: 'Klaar wanneer jij het bent.',
    emptyHint: 'Voeg een branding toe aan de Planning om te beginnen.',
    readyHint: 'Je volgende branding staat klaar. Start hem hieronder.',
    nextUp: 'Hierna',
    today: 'Vandaag',
    viewSchedule: 'Planning bekijken',
    startNow: 'Nu starten',
    inProgress: 'Branding bezig',
    scheduleRoast: 'Branding plannen',
    quickStartLead: 'Nieuw bij Brovika?',
    quickStart: 'Snelstartgids',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Fasen worden automatisch herkend',
    manual: 'Handmatig',
    manualHint: 'Markeer fasen handmatig',
  },
  chart: {
    button: 'Grafiek',
    lanes: 'Grafieksporen',
    eventButtons: 'Gebeurtenisknoppen',
    gas: 'Gas',
    fan: 'Ventilator',
    drum: 'Trommel',
  },
} satisfies typeof enGB
