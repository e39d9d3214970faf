// The inventory texts: English (US).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Syncing…',
    refresh: 'Refresh',
    receive: 'Receive greens',
    retry: 'Retry',
    syncFailed: 'Cloud sync failed',
    offline: {
      title: 'Working offline',
      body: "Connect to Kalvetra to pull in your green coffee inventory. You can still receive bags locally and they'll sync once you connect.",
    },
    filters: {
      search: 'Search bean, supplier, lot…',
      country: 'Country',
      process: 'Process',
      supplier: 'Supplier',
      location: 'Location',
    },
    cols: {
      bean: 'Bean',
      country: 'Country',
      process: 'Process',
      supplier: 'Supplier',
      lot: 'Lot',
      location: 'Location',
      onHand: 'On hand',
      status: 'Status',
    },
    pendingSync: 'Pending sync',
    synced: 'Synced',
    discard: 'Discard',
    discardTooltip: "Remove this lot. Only available for lots that haven't synced yet.",
    empty: 'No green coffee on hand. Receive a bag to get started.',
    discardConfirmTitle: 'Discard this lot?',
    discardConfirmBody:
      "This lot hasn't synced to Kalvetra yet. Discarding removes the local row and the queued sync event. No data leaves your device.",
    discardConfirmAction: 'Discard lot',
  },
  dialogs: {
    receiveGreens: {
      title: 'Receive greens',
      offlineNote:
        "You're offline. We'll save this locally and push it to Kalvetra when you reconnect.",
      bean: 'Bean',
      untitledBean: 'Untitled bean',
      pendingSync: 'pending sync',
      weight: 'Weight',
      received: 'Received',
      location: 'Warehouse location',
      locationPlaceholder: 'Pick a warehouse location',
      locationsManagedInCloud:
        'Warehouse locations are managed in Kalvetra Cloud. Add them there to see them here.',
      lotNumber: 'Lot number',
      lotNumberPlaceholder: 'Optional lot reference',
      notes: 'Notes',
      receive: 'Receive',
    },
    inventoryLot: {
      lot: 'Lot',
      bean: 'Bean',
      supplier: 'Supplier',
      onHand: 'On hand',
      received: 'Received',
      editDetails: 'Edit details',
      lotNumber: 'Lot number',
      location: 'Warehouse location',
      locationPlaceholder: 'Pick a location',
      notes: 'Notes',
      save: 'Save changes',
      actions: 'Actions',
      writeoff: 'Write off weight',
      delete: 'Delete lot',
      writeoffBlurb:
        "Deduct some of this lot's weight. Use for spoilage, samples, or any other reason the bag is no longer in inventory. Current balance: {onHand} kg.",
      writeoffAmount: 'How much to write off',
      writeoffExceeds: "You can't write off more than the current balance ({onHand} kg).",
      reason: 'Reason',
      reasonPlaceholder: 'Spoilage, sample, spilled…',
      writeoffAction: 'Write off',
      deleteConfirmTitle: 'Delete this lot?',
      deleteConfirmBody:
        "The lot will be removed from inventory locally and a delete event will be pushed to Kalvetra when you reconnect. You can't undo this in Brovika.",
      deleteConfirmAction: 'Delete lot',
    },
  },
} satisfies typeof enGB
