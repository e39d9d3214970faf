// The coffee profiles screen and its dialogs (British English, the reference).
export default {
  profiles: {
    empty: 'No saved profiles. Complete a roast and save it as a profile.',
    active: 'Active',
    archived: 'Archived',
    pendingSync: 'Pending sync',
    cols: {
      name: 'Profile',
      chargeTemp: 'Charge',
      dropTemp: 'Drop',
      devTime: 'Dev time',
      firstCrack: 'First crack',
      targetLoss: 'Target loss',
      created: 'Created',
      status: 'Status',
    },
    detail: {
      greenWeight: 'Green weight',
      agtronWhole: 'Agtron whole',
      agtronGround: 'Agtron ground',
      curveTitle: 'Target curve',
      noCurveTitle: 'No saved curve',
      noCurveBody:
        'This profile only stores target values, not a full roast curve. Save a profile from a completed roast to capture its curve.',
    },
    saveAs: {
      title: 'Save as Coffee Profile',
      blurb:
        "Capture this roast's actual curve as a reusable profile. Future roasts of this coffee can follow it.",
      name: 'Profile name',
      description: 'Notes (optional)',
      preview: 'Curve to save',
      chargeTemp: 'Charge temp',
      dropTemp: 'Drop temp',
      firstCrack: 'First crack',
      devTime: 'Dev time',
      greenWeight: 'Green weight',
      targetLoss: 'Target loss',
      save: 'Save profile',
      nameCoffee: '{coffee} profile',
      nameRoast: 'Profile from {id}',
      nameNone: 'Saved profile',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Search profiles',
      statusAll: 'All statuses',
      sortAll: 'Sort',
    },
    status: { active: 'Active', archived: 'Archived' },
    sort: { newest: 'Newest first', name: 'Name A–Z' },
  },
}
