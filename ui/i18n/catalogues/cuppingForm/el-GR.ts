// The cupping form: Greek.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Προσθήκη γευσιγνωσίας',
      roast: 'Καβούρδισμα',
      roastPlaceholder: 'Επιλέξτε ολοκληρωμένο καβούρδισμα',
      noRoasts:
        'Δεν υπάρχουν ακόμη ολοκληρωμένα καβουρδίσματα. Ολοκληρώστε πρώτα ένα καβούρδισμα στο Ζωντανό καβούρδισμα.',
      ctxBatch: 'Παρτίδα',
      ctxDate: 'Ημερομηνία',
      ctxOperator: 'Χειριστής',
      ctxMachine: 'Μηχανή',
      date: 'Ημερομηνία',
      brewMethod: 'Μέθοδος παρασκευής',
      scoring: 'Βαθμολόγηση SCA',
      defectTaints: 'Αλλοιώσεις (φλιτζάνια)',
      defectFaults: 'Ελαττώματα (φλιτζάνια)',
      notes: 'Σημειώσεις γευσιγνωσίας',
      save: 'Αποθήκευση γευσιγνωσίας',
      defectInvalid: 'Ακέραια φλιτζάνια, 0 ή περισσότερα',
      brewMethods: {
        cuppingBowl: 'Μπολ cupping',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Εσπρέσο',
        frenchPress: 'Γαλλική πρέσα',
      },
    },
  },
} satisfies typeof enGB
