// The cloud sync texts: the header's pill, the queue's details, the first-connection wizard, the
// connection-string finder and the sign-in carousel (British English, the reference).
export default {
  syncStatus: {
    pillCount: '{n} pending',
    pending: '{n} item(s) waiting to sync.',
    failedRetrying: '{n} previously failed; will retry.',
    lastError: 'Last error',
    clickForDetails: 'Click for details.',
  },
  syncDetails: {
    title: 'Pending sync',
    retryAll: 'Retry all',
    empty: 'Nothing in the queue. Everything is synced.',
    cols: {
      event: 'Event',
      age: 'Age',
      tries: 'Tries',
      lastError: 'Last error',
      actions: 'Actions',
    },
    showing: 'Showing {from}–{to} of {total}',
    age: {
      seconds: '{n}s ago',
      minutes: '{n}m ago',
      hours: '{n}h ago',
      days: '{n}d ago',
    },
    capped: 'Capped',
    retry: 'Retry',
    retryHint: 'Reset attempts on this event and try again.',
    discard: 'Discard',
    discardHint: 'Remove this event from the queue without sending it.',
    discardConfirmTitle: 'Discard this event?',
    discardConfirmBody:
      'The cloud will not receive this change. The data on this device stays as it is. If Kalvetra needs the change too, make it there, in your Kalvetra account.',
    discardConfirmAction: 'Discard event',
    types: {
      receive: 'Receive greens',
      beanUpsert: 'Bean catalogue entry',
      scheduleCreate: 'Schedule roast',
      scheduleWeighedOut: 'Mark weighed',
      coffeeProfileUpsert: 'Save profile',
      cuppingUpsert: 'Save cupping',
    },
  },
  reconcile: {
    title: 'Welcome to Kalvetra',
    intro: 'Brovika has some local data on this device. How would you like to handle it?',
    sync: {
      title: 'Sync existing data',
      body: "Push local changes up to Kalvetra and pull the cloud catalogue down. Recommended if you've been using Brovika offline.",
    },
    overwrite: {
      title: 'Clean overwrite from Kalvetra',
      body: 'Replace the green coffee and the roast schedule on this device with a fresh copy from Kalvetra; roasts, coffee profiles and cuppings stay. Use this when Kalvetra is the source of truth and the local data is out of date.',
      warning:
        'This is irreversible. The green coffee on this device (beans, suppliers, locations, lots and receives) and the roast schedule will be deleted, with their queued events. Roasts, coffee profiles and cuppings are kept, and their queued events are still sent.',
      confirmBody:
        'We will delete the green coffee data and the roast schedule saved on this device and replace them with the version from Kalvetra.',
      confirm: 'Overwrite local data',
    },
    running: 'Working on it…',
    complete: {
      generic: 'Done.',
      allPushed: 'All {pushed} local events were pushed to Kalvetra.',
      somePushed:
        '{pushed} events pushed, {failed} failed. Failed events stay queued and will retry automatically.',
      overwriteDone: 'Local data cleared. Brovika is now in sync with Kalvetra.',
    },
    continue: 'Continue',
  },
  finder: {
    title: 'Find your connection string',
    intro:
      'Brovika links to your Kalvetra account with a connection string. It takes a minute to get one:',
    step1Title: 'Sign in to Kalvetra',
    step1Body: 'Open your Kalvetra account in the browser, at the address your roastery uses.',
    step2Title: 'Open Operations, then Setup',
    step2Body: 'In the main menu choose Operations, then Setup, and find the Brovika card.',
    step3Title: 'Generate a connection string',
    step3Body: 'Choose Generate and give this roaster a name you will recognise later.',
    step4Title: 'Copy and paste it here',
    step4Body:
      'Copy the whole string, from kalvetra:// to the end, and paste it into the field on this screen.',
    gotIt: 'Got it',
  },
  authCarousel: {
    label: 'What Kalvetra adds',
    slide: 'Slide {n}',
  },
  syncErrors: {
    title: 'Cloud sync failed',
    network:
      'Kalvetra could not be reached. Check the internet connection; Brovika tries again at the next sync.',
    token:
      'Kalvetra no longer accepts this connection. Connect again with a new connection string.',
    server:
      'Kalvetra answered with an error (HTTP {status}). Brovika tries again at the next sync.',
    unreadable: 'Kalvetra sent an answer that Brovika cannot read.',
    reported: 'Kalvetra reported that the request failed. Brovika tries again at the next sync.',
    redirect:
      'Kalvetra redirected the request to another address. Brovika does not follow redirects; check the host in the connection string.',
    notConnected: 'Brovika is not connected to Kalvetra.',
    storeRefused: 'The data from Kalvetra could not be saved on this computer.',
  },
  tenantRecords: {
    skipped:
      '{n} record from Kalvetra could not be read and is not shown. | {n} records from Kalvetra could not be read and are not shown.',
  },
}
