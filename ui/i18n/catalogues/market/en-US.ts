// The marketplace texts: English (US).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Sell',
    sellTooltip: 'List this lot on the Kalvetra marketplace.',
    connectPrompt:
      'Listing for sale happens on Kalvetra. Connect Brovika to your Kalvetra account to publish this lot.',
    offlinePrompt: "You're in offline mode. Reconnect to Kalvetra to list this lot.",
    connect: 'Connect to Kalvetra',
    reconnect: 'Reconnect',
    lot: 'Lot',
    onHand: 'on hand',
    lotNotSynced:
      "This lot hasn't reached Kalvetra yet. It needs to sync before you can list it on the marketplace. Watch the pending-sync pill in the header — once it clears, come back and list.",
    success: 'Your lot is now listed on the Kalvetra marketplace. Buyers will see it instantly.',
    weight: 'Weight',
    pricePerKg: 'Price per kg',
    exceeds: 'You can only list up to {onHand} kg from this lot.',
    availableFrom: 'Available from',
    availableFromHint:
      'Leave blank for spot (available now). Pick a future date for an afloat / forward listing.',
    clearDate: 'Clear the date',
    notes: 'Notes for buyers',
    notesPlaceholder: 'Optional. Cupping notes, packaging, shipping options, etc.',
    submit: 'List for sale',
  },
  inMarket: {
    title: 'Listed on marketplace',
    refresh: 'Refresh',
    error: "Couldn't load your listings. Try again.",
    offlineHint: 'Reconnect to Kalvetra to see your active marketplace listings.',
    cols: {
      bean: 'Bean',
      available: 'Available',
      price: 'Price',
      shipsFrom: 'Ships from',
      sold: 'Sold',
    },
    availableNow: 'Available now',
    withdraw: 'Withdraw',
    withdrawTooltip:
      'Take this listing off the marketplace. The weight returns to your on-hand inventory.',
  },
  buyGreen: {
    filters: {
      search: 'Search coffee, origin, producer…',
      allOrigins: 'All origins',
      allProcesses: 'All processes',
      allShipFrom: 'All ship-from',
    },
    loading: 'Loading…',
    refresh: 'Refresh',
    notPairedHint: 'Browsing is free. Pair Brovika with Kalvetra to procure a lot.',
    error: "Couldn't load listings. Try again in a moment.",
    cols: {
      coffee: 'Coffee',
      origin: 'Origin',
      process: 'Process',
      sca: 'SCA',
      available: 'Available',
      price: 'Price',
    },
    procureAction: 'Procure',
    empty:
      'No listings match your filters right now. Check back later or widen the search in Kalvetra.',
    emptyNotPaired:
      'Connect Brovika to a Kalvetra account to see live listings on the marketplace.',
    procure: {
      connectPrompt:
        'Procuring sends an order to the seller via Kalvetra. Connect Brovika to your Kalvetra account first.',
      offlinePrompt: "You're in offline mode. Reconnect to Kalvetra to place this order.",
      connect: 'Connect to Kalvetra',
      reconnect: 'Reconnect',
      available: 'Available',
      price: 'Price',
      success: 'Order sent to Kalvetra. The seller will confirm shipping details from their end.',
      amount: 'How much to buy',
      exceeds: 'Only {kg} kg available in this lot.',
      estimatedTotal: 'Estimated total',
      notes: 'Notes for the seller',
      notesPlaceholder:
        'Optional. Anything the seller should know about delivery, packaging, or sampling.',
      submit: 'Place order',
    },
  },
} satisfies typeof enGB
