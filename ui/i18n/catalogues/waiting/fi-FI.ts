// The waiting screen, the auto-detection toggle and the chart options menu: Finnish.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Mitään ei ole aikataulutettu.',
    readyTitle: 'Valmiina, kun sinä olet.',
    emptyHint: 'Aloita lisäämällä paahto aikatauluun.',
    readyHint: 'Seuraava paahtosi on jonossa. Aloita se alta.',
    nextUp: 'Seuraavana',
    today: 'Tänään',
    viewSchedule: 'Näytä aikataulu',
    startNow: 'Aloita nyt',
    inProgress: 'Paahto käynnissä',
    scheduleRoast: 'Aikatauluta paahto',
    quickStartLead: 'Uusi Brovikan käyttäjä?',
    quickStart: 'Pika-aloitusopas',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Vaiheet tunnistetaan automaattisesti',
    manual: 'Manuaalinen',
    manualHint: 'Merkitse vaiheet käsin',
  },
  chart: {
    button: 'Kaavio',
    lanes: 'Kaavion kaistat',
    eventButtons: 'Tapahtumapainikkeet',
    gas: 'Kaasu',
    fan: 'Puhallin',
    drum: 'Rumpu',
  },
} satisfies typeof enGB
