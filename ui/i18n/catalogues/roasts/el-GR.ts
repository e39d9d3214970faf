// The roasts screen and its dialogs: Greek.
import type enGB from './en-GB'

export default {
  roasts: {
    empty:
      'Δεν υπάρχουν ακόμη ολοκληρωμένα καβουρδίσματα. Ξεκινήστε ένα καβούρδισμα από το Πρόγραμμα.',
    filters: {
      searchPlaceholder: 'Αναζήτηση καβουρδισμάτων…',
      coffeeAll: 'Όλοι οι καφέδες',
      operatorAll: 'Όλοι οι χειριστές',
      machineAll: 'Όλα τα μηχανήματα',
      profileAll: 'Όλα τα προφίλ',
    },
    cols: {
      batch: 'Παρτίδα',
      date: 'Ημερομηνία',
      coffee: 'Καφές',
      profile: 'Προφίλ',
      machine: 'Μηχάνημα',
      operator: 'Χειριστής',
      in: 'Είσοδος',
      out: 'Έξοδος',
      loss: 'Απώλεια',
      duration: 'Διάρκεια',
      score: 'Βαθμολογία',
    },
    detail: {
      noCurveTitle: 'Δεν καταγράφηκε καμπύλη καβουρδίσματος',
      noCurveBody:
        'Αυτό το καβούρδισμα δεν έχει δεδομένα θερμοκρασίας. Οι καμπύλες καταγράφονται όταν το καβούρδισμα τρέχει με συνδεδεμένο μηχάνημα ή με τον ενσωματωμένο προσομοιωτή.',
      turningPoint: 'Σημείο καμπής',
      totalTime: 'Συνολικός χρόνος',
      devRatio: 'Ποσοστό ανάπτυξης',
      notes: 'Σημειώσεις',
      targetMissing: 'Ο στόχος {name} δεν υπάρχει πλέον σε αυτόν τον υπολογιστή.',
      targetLoading: 'Φόρτωση στόχου {name}…',
      compare: 'Σύγκριση',
      compareTitle: 'Σύγκριση καβουρδισμάτων',
      compareScopeAll: 'Όλα τα καβουρδίσματα αυτού του καφέ',
      compareScopeMachine: 'Τελευταία {count} σε αυτό το μηχάνημα',
      compareScopeRecent: '{count} πιο πρόσφατα',
      compareShowRecent: 'Μόνο πρόσφατα',
      compareShowAll: 'Εμφάνιση όλων ({count})',
      compareEmpty: 'Δεν υπάρχουν ακόμη άλλα καβουρδίσματα αυτού του καφέ.',
      compareProfileTag: 'Προφίλ αναφοράς',
      compareLimit:
        'Έως {max} καμπύλες κρατούν το γράφημα ευανάγνωστο. Αποεπιλέξτε μία για αλλαγή.',
      untitled: 'Καβούρδισμα χωρίς τίτλο',
    },
    events: 'Συμβάντα',
    saveAsProfile: 'Αποθήκευση ως προφίλ',
    addCupping: 'Προσθήκη γευσιγνωσίας',
  },
  roast: {
    events: {
      charge: 'Φόρτωση',
      dryEnd: 'Τέλος ξήρανσης',
      firstCrackStart: 'Πρώτο κράκ',
      firstCrackEnd: 'Τέλος πρώτου κράκ',
      secondCrackStart: 'Δεύτερο κράκ',
      secondCrackEnd: 'Τέλος δεύτερου κράκ',
      drop: 'Εκφόρτωση',
      coolingEnd: 'Τέλος ψύξης',
    },
    live: {
      targetLegend: 'Στόχος: {name}',
    },
  },
} satisfies typeof enGB
