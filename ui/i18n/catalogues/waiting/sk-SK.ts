// The waiting screen, the auto-detection toggle and the chart options menu: Slovak.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nič nie je naplánované.',
    readyTitle: 'Pripravené, keď budete pripravení.',
    emptyHint: 'Začnite pridaním praženia do plánu.',
    readyHint: 'Vaše ďalšie praženie čaká v rade. Spustite ho nižšie.',
    nextUp: 'Ďalšie na rade',
    today: 'Dnes',
    viewSchedule: 'Zobraziť plán',
    startNow: 'Spustiť teraz',
    inProgress: 'Praženie prebieha',
    scheduleRoast: 'Naplánovať praženie',
    quickStartLead: 'Ste v Brovike noví?',
    quickStart: 'Sprievodca rýchlym štartom',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Fázy sa rozpoznávajú automaticky',
    manual: 'Ručne',
    manualHint: 'Označujte fázy ručne',
  },
  chart: {
    button: 'Graf',
    lanes: 'Pruhy grafu',
    eventButtons: 'Tlačidlá udalostí',
    gas: 'Plyn',
    fan: 'Ventilátor',
    drum: 'Bubon',
  },
} satisfies typeof enGB
