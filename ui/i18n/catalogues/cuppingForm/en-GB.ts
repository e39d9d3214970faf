// The cupping form: English (UK), the reference.
export default {
  cuppings: {
    create: {
      title: 'Add cupping',
      roast: 'Roast',
      roastPlaceholder: 'Pick a completed roast',
      noRoasts: 'No completed roasts yet. Finish a roast in Live Roast first.',
      ctxBatch: 'Batch',
      ctxDate: 'Date',
      ctxOperator: 'Operator',
      ctxMachine: 'Machine',
      date: 'Date',
      brewMethod: 'Brew method',
      scoring: 'SCA scoring',
      defectTaints: 'Taints (cups)',
      defectFaults: 'Faults (cups)',
      notes: 'Tasting notes',
      save: 'Save cupping',
      defectInvalid: 'Whole cups, 0 or more',
      brewMethods: {
        cuppingBowl: 'Cupping bowl',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'French press',
      },
    },
  },
}
