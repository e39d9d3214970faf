// The waiting screen, the auto-detection toggle and the chart options menu: Latvian.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nekas nav ieplānots.',
    readyTitle: 'Gatavs, kad esat gatavs.',
    emptyHint: 'Lai sāktu, pievienojiet grauzdēšanu grafikam.',
    readyHint: 'Jūsu nākamā grauzdēšana ir rindā. Sāciet to zemāk.',
    nextUp: 'Nākamā',
    today: 'Šodien',
    viewSchedule: 'Skatīt grafiku',
    startNow: 'Sākt tagad',
    inProgress: 'Notiek grauzdēšana',
    scheduleRoast: 'Ieplānot grauzdēšanu',
    quickStartLead: 'Jauns Brovika lietotājs?',
    quickStart: 'Ātrā sākuma ceļvedis',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Posmi tiek noteikti automātiski',
    manual: 'Manuāli',
    manualHint: 'Atzīmējiet posmus manuāli',
  },
  chart: {
    button: 'Diagramma',
    lanes: 'Diagrammas joslas',
    eventButtons: 'Notikumu pogas',
    gas: 'Gāze',
    fan: 'Ventilators',
    drum: 'Trumulis',
  },
} satisfies typeof enGB
