// The waiting screen, the auto-detection toggle and the chart options menu: German (Germany).
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nichts geplant.',
    readyTitle: 'Bereit, wenn Sie es sind.',
    emptyHint: 'Fügen Sie dem Röstplan eine Röstung hinzu, um zu beginnen.',
    readyHint: 'Ihre nächste Röstung steht bereit. Starten Sie sie unten.',
    nextUp: 'Als Nächstes',
    today: 'Heute',
    viewSchedule: 'Röstplan anzeigen',
    startNow: 'Jetzt starten',
    inProgress: 'Röstung läuft',
    scheduleRoast: 'Röstung planen',
    quickStartLead: 'Neu bei Brovika?',
    quickStart: 'Schnellstart-Anleitung',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Phasen werden automatisch erkannt',
    manual: 'Manuell',
    manualHint: 'Phasen manuell markieren',
  },
  chart: {
    button: 'Diagramm',
    lanes: 'Diagrammspuren',
    eventButtons: 'Ereignistasten',
    gas: 'Gas',
    fan: 'Lüfter',
    drum: 'Trommel',
  },
} satisfies typeof enGB
