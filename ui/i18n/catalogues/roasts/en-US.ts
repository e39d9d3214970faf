// The roasts screen and its dialogs: English (United States).
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'No completed roasts yet. Start a roast from the Schedule.',
    filters: {
      searchPlaceholder: 'Search roasts…',
      coffeeAll: 'All coffees',
      operatorAll: 'All operators',
      machineAll: 'All machines',
      profileAll: 'All profiles',
    },
    cols: {
      batch: 'Batch',
      date: 'Date',
      coffee: 'Coffee',
      profile: 'Profile',
      machine: 'Machine',
      operator: 'Operator',
      in: 'In',
      out: 'Out',
      loss: 'Loss',
      duration: 'Duration',
      score: 'Score',
    },
    detail: {
      noCurveTitle: 'No roast curve recorded',
      noCurveBody:
        'This roast has no captured temperature data. Curves are recorded when the roast runs with a connected machine or the built-in simulator.',
      turningPoint: 'Turning point',
      totalTime: 'Total time',
      devRatio: 'Development ratio',
      notes: 'Notes',
      targetMissing: 'Target {name} is no longer on this computer.',
      compare: 'Compare',
      compareTitle: 'Compare roasts',
      compareScopeAll: 'All roasts of this coffee',
      compareScopeMachine: 'Last {count} on this machine',
      compareScopeRecent: '{count} most recent',
      compareShowRecent: 'Recent only',
      compareShowAll: 'Show all ({count})',
      compareEmpty: 'No other roasts of this coffee yet.',
      compareProfileTag: 'Reference profile',
      compareLimit: 'Comparing up to {max} curves keeps the chart readable. Deselect one to swap.',
      untitled: 'Untitled roast',
    },
    events: 'Events',
    saveAsProfile: 'Save as Profile',
    addCupping: 'Add Cupping',
  },
  roast: {
    events: {
      charge: 'Charge',
      dryEnd: 'Dry End',
      firstCrackStart: 'First Crack',
      firstCrackEnd: 'First Crack End',
      secondCrackStart: 'Second Crack',
      secondCrackEnd: 'Second Crack End',
      drop: 'Drop',
      coolingEnd: 'Cooling End',
    },
    live: {
      targetLegend: 'Target: {name}',
    },
  },
} satisfies typeof enGB
