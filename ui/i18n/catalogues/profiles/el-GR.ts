// The coffee profiles screen and its dialogs: Greek.
import type enGB from './en-GB'

export default {
  profiles: {
    empty:
      'Δεν υπάρχουν αποθηκευμένα προφίλ. Ολοκληρώστε ένα καβούρδισμα και αποθηκεύστε το ως προφίλ.',
    active: 'Ενεργό',
    archived: 'Αρχειοθετημένο',
    pendingSync: 'Εκκρεμεί συγχρονισμός',
    cols: {
      name: 'Προφίλ',
      chargeTemp: 'Φόρτωση',
      dropTemp: 'Εκφόρτωση',
      devTime: 'Χρόνος ανάπτυξης',
      firstCrack: 'Πρώτο κράκ',
      targetLoss: 'Στόχος απώλειας',
      created: 'Δημιουργήθηκε',
      status: 'Κατάσταση',
    },
    detail: {
      greenWeight: 'Βάρος πράσινου',
      agtronWhole: 'Agtron ολόκληρο',
      agtronGround: 'Agtron αλεσμένο',
      curveTitle: 'Καμπύλη στόχου',
      noCurveTitle: 'Καμία αποθηκευμένη καμπύλη',
      noCurveBody:
        'Αυτό το προφίλ αποθηκεύει μόνο τιμές στόχου, όχι πλήρη καμπύλη καβουρδίσματος. Αποθηκεύστε ένα προφίλ από ολοκληρωμένο καβούρδισμα για να κρατήσετε την καμπύλη του.',
    },
    saveAs: {
      title: 'Αποθήκευση ως προφίλ καφέ',
      blurb:
        'Κρατήστε την πραγματική καμπύλη αυτού του καβουρδίσματος ως επαναχρησιμοποιήσιμο προφίλ. Τα επόμενα καβουρδίσματα αυτού του καφέ μπορούν να την ακολουθήσουν.',
      name: 'Όνομα προφίλ',
      description: 'Σημειώσεις (προαιρετικά)',
      preview: 'Καμπύλη προς αποθήκευση',
      chargeTemp: 'Θερμ. φόρτωσης',
      dropTemp: 'Θερμ. εκφόρτωσης',
      firstCrack: 'Πρώτο κράκ',
      devTime: 'Χρόνος ανάπτυξης',
      greenWeight: 'Βάρος πράσινου',
      targetLoss: 'Στόχος απώλειας',
      save: 'Αποθήκευση προφίλ',
      nameCoffee: 'Προφίλ {coffee}',
      nameRoast: 'Προφίλ από το καβούρδισμα {id}',
      nameNone: 'Αποθηκευμένο προφίλ',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Αναζήτηση προφίλ',
      statusAll: 'Όλες οι καταστάσεις',
      sortAll: 'Ταξινόμηση',
    },
    status: {
      active: 'Ενεργό',
      archived: 'Αρχειοθετημένο',
    },
    sort: {
      newest: 'Νεότερα πρώτα',
      name: 'Όνομα Α–Ω',
    },
  },
} satisfies typeof enGB
