// The texts of Preferences' audit log section (British English, the reference).
export default {
  subtitle:
    'Every change to your roastery’s inventory and schedule, from Brovika and from the web.',
  notConnectedTitle: 'Connect to see the audit log',
  notConnectedText:
    'The audit log is stored on Kalvetra. Connect this Brovika install to pull the history.',
  filterPlaceholder: 'All event types',
  refresh: 'Refresh',
  cols: {
    when: 'When',
    event: 'Event',
    details: 'Details',
    source: 'Source',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'No audit entries yet',
  emptyText:
    'Once you start receiving green, scheduling roasts and managing lots, every change shows up here.',
  types: {
    receive: 'Received green',
    lotUpdate: 'Lot edited',
    lotWriteoff: 'Lot write-off',
    lotDelete: 'Lot deleted',
    beanUpsert: 'Bean added',
    supplierUpsert: 'Supplier added',
    scheduleCreate: 'Roast scheduled',
    scheduleWeighedOut: 'Roast weighed out',
  },
}
