// The waiting screen, the auto-detection toggle and the chart options menu: English (UK), the reference.
export default {
  liveWaiting: {
    emptyTitle: 'Nothing scheduled.',
    readyTitle: 'Ready when you are.',
    emptyHint: 'Add a roast to the Schedule to get started.',
    readyHint: 'Your next roast is queued. Start it below.',
    nextUp: 'Next up',
    today: 'Today',
    viewSchedule: 'View Schedule',
    startNow: 'Start now',
    inProgress: 'Roast in progress',
    scheduleRoast: 'Schedule a roast',
    quickStartLead: 'New to Brovika?',
    quickStart: 'Quick Start guide',
  },
  autoDetectToggle: {
    auto: 'Auto',
    autoHint: 'Stages detected automatically',
    manual: 'Manual',
    manualHint: 'Mark stages manually',
  },
  chart: {
    button: 'Chart',
    lanes: 'Chart lanes',
    eventButtons: 'Event buttons',
    gas: 'Gas',
    fan: 'Fan',
    drum: 'Drum',
  },
}
