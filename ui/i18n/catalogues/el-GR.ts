// Greek.
import help from './help/el-GR.json'
import backups from './backups/el-GR'
import analysis from './analysis/el-GR'
import audit from './audit/el-GR'
import hardware from './hardware/el-GR'
import roastsTexts from './roasts/el-GR'
import profilesTexts from './profiles/el-GR'
import scheduleTexts from './schedule/el-GR'
import scheduleScreen from './schedule/screen/el-GR'
import preferences from './preferences/el-GR'
import sync from './sync/el-GR'
import inventoryTexts from './inventory/el-GR'
import greenBeansTexts from './greenBeans/el-GR'
import marketTexts from './market/el-GR'
import cuppingForm from './cuppingForm/el-GR'
import devSimulator from './live/el-GR'
import roastEvents from './live/events/el-GR'
import cockpit from './cockpit/el-GR'
import waitingTexts from './waiting/el-GR'
import liveScreen from './liveScreen/el-GR'
import feedLost from './feedLost/el-GR'
import numberCheck from './numberCheck/el-GR'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/el-GR'

const elGR = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Έκδοση',
  },
  auth: {
    heading: 'Συνδέστε αυτό το καβουρδιστήρι',
    subheading:
      'Επικολλήστε τη συμβολοσειρά σύνδεσης από τον λογαριασμό σας στο Kalvetra για να συγχρονίζονται το πρόγραμμα, το απόθεμα και τα καβουρδίσματα.',
    connectionString: {
      label: 'Συμβολοσειρά σύνδεσης',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Πού θα τη βρω;',
    connect: 'Σύνδεση με το Kalvetra',
    useOffline: 'Χρήση εκτός σύνδεσης',
    problems: {
      empty:
        'Επικολλήστε τη συμβολοσειρά σύνδεσης από τον λογαριασμό σας Kalvetra για να συνδεθείτε.',
      scheme: 'Μια συμβολοσειρά σύνδεσης ξεκινά με kalvetra://',
      token:
        'Μετά το kalvetra:// ακολουθεί το διακριτικό πρόσβασης: kalvetra_ και μετά γράμματα, ψηφία, _ ή -.',
      host: "Μετά το διακριτικό ακολουθεί {'@'} και ο host του καβουρδιστηρίου σας, π.χ. your-roastery.kalvetra.com.",
      path: 'Μετά τον host επιτρέπεται μόνο ένα μεμονωμένο /.',
    },
    errors: {
      invalid_uri:
        'Αυτό δεν μοιάζει με συμβολοσειρά σύνδεσης του Kalvetra. Πρέπει να αρχίζει με kalvetra://. Αντιγράψτε τη δική σας από Kalvetra, Λειτουργίες, Ρύθμιση, Brovika.',
      network_error:
        'Δεν ήταν δυνατή η πρόσβαση στον λογαριασμό σας στο Kalvetra. Ελέγξτε τη σύνδεσή σας στο διαδίκτυο και ότι ο διακομιστής στη συμβολοσειρά σύνδεσης είναι σωστός, και δοκιμάστε ξανά.',
      handshake_failed:
        'Το Kalvetra δεν απάντησε όπως αναμενόταν. Δημιουργήστε νέα συμβολοσειρά σύνδεσης στις Λειτουργίες, Ρύθμιση, Brovika και δοκιμάστε ξανά.',
      token_revoked:
        'Το Kalvetra δεν αναγνωρίζει αυτή τη σύνδεση. Ίσως έχει ανακληθεί. Δημιουργήστε νέα στις Λειτουργίες, Ρύθμιση, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Καταγραφή καβουρδίσματος για το Kalvetra',
    welcome: 'Καλώς ήρθατε στο Kalvetra Brovika',
    intro:
      'Το Brovika δουλεύει δίπλα στο καβουρδιστήρι σας: καταγράφει ζωντανά κάθε παρτίδα και κρατά το καβουρδιστήριό σας συγχρονισμένο με το Kalvetra.',
    brovikaDoes: 'Το Brovika καταγράφει',
    brovikaDoesBody:
      'Θερμοκρασία κόκκου και περιβάλλοντος, ρυθμό ανόδου (RoR) και συμβάντα καβουρδίσματος, ζωντανά και απευθείας από το μηχάνημα, ακόμη και χωρίς διαδίκτυο.',
    kalvetraDoes: 'Το Kalvetra οργανώνει το καβουρδιστήριο',
    kalvetraDoesBody:
      'Πρόγραμμα, απόθεμα πράσινου καφέ, γευσιγνωσίες και ομάδα, κοινά για κάθε καβουρδιστήρι της μονάδας σας.',
    features: [
      {
        title: 'Οργανώστε τη μέρα',
        desc: 'Δείτε τις σημερινές παρτίδες με τη σειρά και ξεκινήστε κάθε καβούρδισμα από το πρόγραμμα.',
      },
      {
        title: 'Δοκιμάστε ό,τι καβουρδίζετε',
        desc: 'Βαθμολογήστε κάθε παρτίδα και κρατήστε τις σημειώσεις δίπλα στην καμπύλη καβουρδίσματός της.',
      },
      {
        title: 'Ξέρετε το απόθεμα πράσινου',
        desc: 'Κάθε καβούρδισμα αφαιρεί τον πράσινο καφέ από τη σωστή παρτίδα προμήθειας, σακί προς σακί.',
      },
      {
        title: 'Αγοράστε πράσινο καφέ',
        desc: 'Δείτε ζωντανά τις προσφορές πράσινου καφέ και στείλτε παραγγελία χωρίς να βγείτε από την εφαρμογή.',
      },
      {
        title: 'Πουλήστε ό,τι περισσεύει',
        desc: 'Διαθέστε στην αγορά του Kalvetra τον πράσινο καφέ που δεν θα καβουρδίσετε.',
      },
      {
        title: 'Δουλέψτε ως ομάδα',
        desc: 'Καβουρδιστές, χειριστές και υπεύθυνοι βλέπουν το ίδιο πλάνο και τα ίδια αποτελέσματα.',
      },
    ],
    ctaCloudHeadline: 'Πρώτη φορά στο Kalvetra;',
    ctaCloudBody:
      'Δημιουργήστε λογαριασμό Kalvetra για το καβουρδιστήριό σας και επιστρέψτε με τη συμβολοσειρά σύνδεσής του.',
    ctaCloudButton: 'Επισκεφθείτε το Kalvetra',
  },
  common: {
    save: 'Αποθήκευση',
    cancel: 'Ακύρωση',
    close: 'Κλείσιμο',
    delete: 'Διαγραφή',
    back: 'Πίσω',
    pagination: {
      range: '{from}–{to} από {total}',
      prev: 'Προηγούμενη',
      next: 'Επόμενη',
    },
    filters: {
      clear: 'Καθαρισμός φίλτρων',
      noMatches: 'Κανένα αποτέλεσμα με αυτά τα φίλτρα',
    },
  },
  nav: {
    liveRoast: 'Ζωντανό καβούρδισμα',
    schedule: 'Πρόγραμμα',
    roasts: 'Καβουρδίσματα',
    inventory: 'Απόθεμα',
    greenBeans: 'Πράσινος καφές',
    coffeeProfiles: 'Προφίλ καφέ',
    cuppings: 'Γευσιγνωσίες',
    buyGreen: 'Αγορά πράσινου',
  },
  dev: {
    label: 'DEV',
    appMode: 'Λειτουργία εφαρμογής',
    modes: { auth: 'Σύνδεση', app: 'Εφαρμογή' },
    liveState: 'Ζωντανή κατάσταση',
    liveStates: { idle: 'Αναμονή', active: 'Σε εξέλιξη' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Το στιγμιότυπο οθόνης αποθηκεύτηκε',
    failed: 'Δεν ήταν δυνατή η αποθήκευση του στιγμιότυπου οθόνης',
    noChart: 'Δεν υπάρχει γράφημα για λήψη – ανοίξτε πρώτα την οθόνη ζωντανού καβουρδίσματος',
    permissionNeeded: 'Για τη λήψη χρειάζεται άδεια εγγραφής οθόνης',
    reveal: 'Εμφάνιση στον φάκελο',
    allow: 'Να επιτρέπεται η εγγραφή οθόνης',
  },
  update: {
    available: 'Υπάρχει διαθέσιμη ενημέρωση',
    download: 'Λήψη',
    installing: 'Εγκατάσταση ενημέρωσης',
    downloadingPct: 'Λήψη… {pct}%',
    preparing: 'Προετοιμασία λήψης…',
    failed:
      "Η αυτόματη ενημέρωση δεν ήταν δυνατό να εφαρμοστεί. Κατεβάστε αντί γι' αυτό την τελευταία έκδοση.",
    versionLine: 'Το Kalvetra Brovika {version} είναι έτοιμο για εγκατάσταση.',
    now: 'Ενημέρωση τώρα',
    checking: 'Έλεγχος για ενημερώσεις…',
    upToDate: 'Το Brovika είναι ενημερωμένο',
    checkFailedTitle: 'Δεν ήταν δυνατός ο έλεγχος για ενημερώσεις',
    currentVersion: 'Έχετε την τελευταία έκδοση, {version}.',
    checkFailed: 'Ελέγξτε τη σύνδεσή σας ή κατεβάστε την τελευταία έκδοση.',
  },
  beta: {
    chip: 'Βήτα',
    title: 'Το Kalvetra Brovika είναι σε έκδοση beta',
    body: 'Ενδέχεται να συναντήσετε σφάλματα καθώς κυκλοφορούμε γρήγορα ενημερώσεις στον δρόμο προς τη σταθερή έκδοση. Τα ψησίματα και το απόθεμά σας παραμένουν ασφαλή: όλα συγχρονίζονται στο cloud και η εργασία εκτός σύνδεσης μπαίνει σε τοπική ουρά μέχρι να μπορεί να σταλεί.',
    cta: 'Κατανοώ',
  },
  damagedDb: {
    title: 'Το αρχείο της βάσης δεδομένων είναι κατεστραμμένο',
    body: 'Ένας έλεγχος κατά την εκκίνηση βρήκε βλάβη στην τοπική βάση δεδομένων. Δεν αποθηκεύεται τίποτα μέχρι να ανακτήσετε ένα στιγμιότυπο ή να επιλέξετε να συνεχίσετε με το αρχείο ως έχει.',
    findings: 'Ευρήματα: {findings}',
    offer: 'Νεότερο στιγμιότυπο πριν από αυτή την εκκίνηση: {when}',
    safety: 'Το κατεστραμμένο αρχείο διατηρείται ως ξεχωριστό στιγμιότυπο πριν από την ανάκτηση.',
    noSnapshot: 'Δεν υπάρχει στιγμιότυπο πριν από αυτή την εκκίνηση για ανάκτηση.',
    restore: 'Ανάκτηση στιγμιότυπου',
    goOn: 'Συνέχεια με το κατεστραμμένο αρχείο',
    snapshotDamaged:
      'Ούτε αυτό το στιγμιότυπο μπόρεσε να ανακτηθεί ({reason}). Προτείνεται το αμέσως παλαιότερο.',
    restoreFailed: 'Το στιγμιότυπο δεν μπόρεσε να ανακτηθεί: {reason}',
    goOnFailed: 'Δεν ήταν δυνατή η συνέχεια: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Θέμα',
      themes: {
        auto: 'Αυτόματο',
        light: 'Φωτεινό',
        dark: 'Σκούρο',
      },
      language: 'Γλώσσα',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Πρόγραμμα',
    subtitle: 'Τα σημερινά προγραμματισμένα και ενεργά καβουρδίσματα',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Καβουρδίσματα',
    subtitle: 'Αρχείο ολοκληρωμένων καβουρδισμάτων',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Απόθεμα',
    subtitle: 'Σακιά πράσινου καφέ σε απόθεμα',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Πράσινος καφές',
    subtitle: 'Κατάλογος ποικιλιών κόκκων',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Προφίλ καφέ',
    subtitle: 'Αποθηκευμένα πρότυπα καβουρδίσματος για την επόμενη φορά',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Γευσιγνωσίες',
    subtitle: 'Γευστικές αξιολογήσεις για κάθε καφέ',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Αγορά πράσινου',
    subtitle: 'Ζωντανή αγορά πράσινου καφέ στο Kalvetra',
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
} satisfies Catalogue

export default elGR
