// The waiting screen, the auto-detection toggle and the chart options menu: Lithuanian.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Nieko nesuplanuota.',
    readyTitle: 'Pasiruošę, kai būsite pasiruošę jūs.',
    emptyHint: 'Norėdami pradėti, įtraukite skrudinimą į grafiką.',
    readyHint: 'Kitas skrudinimas laukia eilėje. Pradėkite jį žemiau.',
    nextUp: 'Toliau',
    today: 'Šiandien',
    viewSchedule: 'Peržiūrėti grafiką',
    startNow: 'Pradėti dabar',
    inProgress: 'Skrudinama',
    scheduleRoast: 'Suplanuoti skrudinimą',
    quickStartLead: 'Naujas Brovika naudotojas?',
    quickStart: 'Greitos pradžios vadovas',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Etapai aptinkami automatiškai',
    manual: 'Rankinis',
    manualHint: 'Pažymėkite etapus rankiniu būdu',
  },
  chart: {
    button: 'Diagrama',
    lanes: 'Diagramos juostos',
    eventButtons: 'Įvykių mygtukai',
    gas: 'Dujos',
    fan: 'Ventiliatorius',
    drum: 'Būgnas',
  },
} satisfies typeof enGB
