// The green coffee catalogue's texts: American English.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Syncing…',
    refresh: 'Refresh',
    add: 'Bean',
    filters: {
      search: 'Search name, country, variety…',
      country: 'Country',
      process: 'Process',
      supplier: 'Supplier',
    },
    cols: {
      name: 'Name',
      country: 'Country',
      process: 'Process',
      variety: 'Variety',
      supplier: 'Supplier',
      lots: 'Lots',
      onHand: 'On hand',
    },
    empty: 'No bean varieties yet. Add one to get started.',
    fields: {
      name: 'Name',
      country: 'Country',
      process: 'Process',
      supplier: 'Supplier',
      newSupplier: 'New',
      producer: 'Producer',
      farm: 'Farm',
      variety: 'Variety',
      harvestYear: 'Harvest year',
      altitude: 'Altitude',
      altitudeMin: 'Altitude (min)',
      altitudeMax: 'Altitude (max)',
      cuppingScore: 'Cupping score',
      notes: 'Notes',
    },
    detail: {
      untitled: 'Untitled bean',
      edit: 'Edit',
      cloudManaged:
        'This bean is synced with Kalvetra Cloud. Edits you make here update both, even offline.',
      bagsOnHand: 'Bags on hand',
      noLots: 'No bags of this bean in inventory yet. Use Receive Greens in Inventory to log one.',
      lotNumber: 'Lot number',
      location: 'Location',
      onHand: 'On hand',
      received: 'Received',
      save: 'Save changes',
      discard: 'Discard',
    },
    create: {
      title: 'Add green coffee bean',
      intro: "Define a new bean variety. Saved locally and synced to Kalvetra when you're online.",
      code: 'Coffee code',
      codeHint: 'Short code used in batch numbers (e.g. EGSH). Syncs to Kalvetra.',
      save: 'Save bean',
      pendingSync: 'pending sync',
    },
  },
} satisfies typeof enGB
