// English (UK): the reference catalogue. Every other locale carries the same keys.
// vue-i18n reserves @ { } | $ in messages; write them as {'@'} and so on.
import help from './help/en-GB.json'
import backups from './backups/en-GB'
import analysis from './analysis/en-GB'
import audit from './audit/en-GB'
import hardware from './hardware/en-GB'
import roastsTexts from './roasts/en-GB'
import profilesTexts from './profiles/en-GB'
import scheduleTexts from './schedule/en-GB'
import scheduleScreen from './schedule/screen/en-GB'
import preferences from './preferences/en-GB'
import sync from './sync/en-GB'
import inventoryTexts from './inventory/en-GB'
import greenBeansTexts from './greenBeans/en-GB'
import marketTexts from './market/en-GB'
import devSimulator from './live/en-GB'
import roastEvents from './live/events/en-GB'
import cockpit from './cockpit/en-GB'
import waitingTexts from './waiting/en-GB'
import cuppingForm from './cuppingForm/en-GB'
import cuppingsScreen from './cuppingsScreen/en-GB'
import liveScreen from './liveScreen/en-GB'
import feedLost from './feedLost/en-GB'
import numberCheck from './numberCheck/en-GB'

const enGB = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Version',
  },
  auth: {
    heading: 'Connect this roaster',
    subheading:
      'Paste the connection string from your Kalvetra account to sync schedules, inventory and roasts.',
    connectionString: {
      label: 'Connection string',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Where do I find this?',
    connect: 'Connect to Kalvetra',
    useOffline: 'Use offline',
    problems: {
      empty: 'Paste the connection string from your Kalvetra account to connect.',
      scheme: 'A connection string starts with kalvetra://',
      token:
        'After kalvetra:// comes the access token: kalvetra_ followed by letters, digits, _ or -.',
      host: "After the token comes {'@'} and your roastery's host, such as your-roastery.kalvetra.com.",
      path: 'Nothing may follow the host except a single /.',
    },
    errors: {
      invalid_uri:
        "That doesn't look like a Kalvetra connection string. It should start with kalvetra://. Copy yours from Kalvetra, Operations, Setup, Brovika.",
      network_error:
        "Couldn't reach your Kalvetra account. Check your internet, confirm the host in the connection string is correct, then try again.",
      handshake_failed:
        "Kalvetra didn't respond as expected. Generate a fresh connection string in Operations, Setup, Brovika and try again.",
      token_revoked:
        "This connection isn't recognised by Kalvetra. It may have been revoked. Generate a new one in Operations, Setup, Brovika.",
    },
  },
  authMarketing: {
    brovikaBadge: 'Roast recording for Kalvetra',
    welcome: 'Welcome to Kalvetra Brovika',
    intro:
      'Brovika sits next to your roaster: it records every batch live and keeps your roastery in step with Kalvetra.',
    brovikaDoes: 'Brovika records',
    brovikaDoesBody:
      'Live bean and environment temperatures, rate of rise and roast events, straight from the machine, even without internet.',
    kalvetraDoes: 'Kalvetra runs the roastery',
    kalvetraDoesBody:
      'Schedules, green coffee inventory, cuppings and the team, shared across every roaster in your plant.',
    features: [
      {
        title: 'Plan the day',
        desc: 'See today’s batches in order and start each roast from the schedule.',
      },
      {
        title: 'Cup what you roast',
        desc: 'Score every batch and keep the notes beside its roast curve.',
      },
      {
        title: 'Know your green stock',
        desc: 'Every batch takes its green coffee off the right lot, bag by bag.',
      },
      {
        title: 'Buy green coffee',
        desc: 'Browse live green coffee offers and send an order without leaving the app.',
      },
      {
        title: 'Sell surplus lots',
        desc: 'List green coffee you will not roast on the Kalvetra marketplace.',
      },
      {
        title: 'Work as a team',
        desc: 'Roasters, operators and managers see the same plan and the same results.',
      },
    ],
    ctaCloudHeadline: 'New to Kalvetra?',
    ctaCloudBody:
      'Create a Kalvetra account for your roastery, then come back with its connection string.',
    ctaCloudButton: 'Visit Kalvetra',
  },
  common: {
    save: 'Save',
    cancel: 'Cancel',
    close: 'Close',
    delete: 'Delete',
    back: 'Back',
    pagination: {
      range: '{from}–{to} of {total}',
      prev: 'Previous',
      next: 'Next',
    },
    filters: {
      clear: 'Clear filters',
      noMatches: 'No matches for these filters',
    },
  },
  nav: {
    liveRoast: 'Live Roast',
    schedule: 'Schedule',
    roasts: 'Roasts',
    inventory: 'Inventory',
    greenBeans: 'Green Beans',
    coffeeProfiles: 'Coffee Profiles',
    cuppings: 'Cuppings',
    buyGreen: 'Buy Green',
  },
  dev: {
    label: 'DEV',
    appMode: 'App mode',
    modes: { auth: 'Auth', app: 'App' },
    liveState: 'Live state',
    liveStates: { idle: 'Waiting', active: 'Active' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Screenshot saved',
    failed: 'Could not save the screenshot',
    noChart: 'No chart to capture — open the live roast view first',
    permissionNeeded: 'Screen Recording permission is needed to capture',
    reveal: 'Show in folder',
    allow: 'Allow screen recording',
  },
  update: {
    available: 'Update available',
    download: 'Download',
    installing: 'Installing update',
    downloadingPct: 'Downloading… {pct}%',
    preparing: 'Preparing download…',
    failed: 'The automatic update could not be applied. Download the latest version instead.',
    versionLine: 'Kalvetra Brovika {version} is ready to install.',
    now: 'Update now',
    checking: 'Checking for updates…',
    upToDate: 'Brovika is up to date',
    checkFailedTitle: 'Could not check for updates',
    currentVersion: 'You have the latest version, {version}.',
    checkFailed: 'Check your connection, or download the latest version.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika is in beta',
    body: 'You may encounter bugs while we rapidly ship updates on the way to the stable release. Your roasts and inventory stay safe: everything syncs to the cloud, and offline work is queued locally until it can be pushed.',
    cta: 'I understand',
  },
  damagedDb: {
    title: 'The database file is damaged',
    body: 'A check at start found damage in the local database. Nothing is saved until you restore a snapshot or choose to go on with the file as it is.',
    findings: 'Found: {findings}',
    offer: 'Newest snapshot from before this start: {when}',
    safety: 'The damaged file is kept as a snapshot of its own before the restore.',
    noSnapshot: 'There is no snapshot from before this start to restore.',
    restore: 'Restore snapshot',
    goOn: 'Go on with the damaged file',
    snapshotDamaged:
      'That snapshot could not be restored either ({reason}); the next older one is offered.',
    restoreFailed: 'The snapshot could not be restored: {reason}',
    goOnFailed: 'Could not go on: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Theme',
      themes: { auto: 'Auto', light: 'Light', dark: 'Dark' },
      language: 'Language',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Schedule',
    subtitle: "Today's planned and active roasts",
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Roasts',
    subtitle: 'Completed run archive',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Inventory',
    subtitle: 'Green coffee bags on hand',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Green Beans',
    subtitle: 'Bean variety catalogue',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Coffee Profiles',
    subtitle: 'Saved roast templates for next time',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cuppings',
    subtitle: 'Tasting evaluations across every coffee',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Buy Green',
    subtitle: 'Live green coffee marketplace on Kalvetra',
    ...marketTexts.buyGreen,
  },
  hardware,
  liveWaiting: waitingTexts.liveWaiting,
  autoDetectToggle: waitingTexts.autoDetectToggle,
  weighingList: scheduleScreen.weighingList,
  ...sync,
  ...analysis,
  events: roastEvents,
  ...liveScreen,
  ...feedLost,
  ...numberCheck,
  ...inventoryTexts.dialogs,
  sellGreen: marketTexts.sellGreen,
  inMarket: marketTexts.inMarket,
}

export default enGB
