// The waiting screen, the auto-detection toggle and the chart options menu: Estonian.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Midagi pole planeeritud.',
    readyTitle: 'Valmis, kui sina oled.',
    emptyHint: 'Alustamiseks lisa röst ajakavasse.',
    readyHint: 'Sinu järgmine röst on järjekorras. Alusta seda allpool.',
    nextUp: 'Järgmisena',
    today: 'Täna',
    viewSchedule: 'Vaata ajakava',
    startNow: 'Alusta kohe',
    inProgress: 'Röst käib',
    scheduleRoast: 'Planeeri röst',
    quickStartLead: 'Uus Brovikas?',
    quickStart: 'Kiirjuhend',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Etapid tuvastatakse automaatselt',
    manual: 'Käsitsi',
    manualHint: 'Märgi etapid käsitsi',
  },
  chart: {
    button: 'Graafik',
    lanes: 'Graafiku rajad',
    eventButtons: 'Sündmuste nupud',
    gas: 'Gaas',
    fan: 'Ventilaator',
    drum: 'Trummel',
  },
} satisfies typeof enGB
