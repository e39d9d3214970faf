// The waiting screen, the auto-detection toggle and the chart options menu: Slovenian.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nič ni načrtovano.',
    readyTitle: 'Pripravljeni, ko ste vi.',
    emptyHint: 'Za začetek dodajte praženje v urnik.',
    readyHint: 'Vaše naslednje praženje čaka v vrsti. Začnite ga spodaj.',
    nextUp: 'Naslednje',
    today: 'Danes',
    viewSchedule: 'Prikaži urnik',
    startNow: 'Začni zdaj',
    inProgress: 'Praženje poteka',
    scheduleRoast: 'Načrtuj praženje',
    quickStartLead: 'Novi v Broviki?',
    quickStart: 'Vodnik za hiter začetek',
  },
  autoDetectToggle: {
    auto: 'Samodejno',
    autoHint: 'Faze se zaznajo samodejno',
    manual: 'Ročno',
    manualHint: 'Faze označite ročno',
  },
  chart: {
    button: 'Graf',
    lanes: 'Pasovi grafa',
    eventButtons: 'Gumbi dogodkov',
    gas: 'Plin',
    fan: 'Ventilator',
    drum: 'Boben',
  },
} satisfies typeof enGB
