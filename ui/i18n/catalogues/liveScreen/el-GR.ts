// The live roast screen's texts: the charge banner and the DROP dialog (Greek).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Αυτόματη έναρξη',
    detail:
      'Εντοπίσαμε τη φόρτωση στις {time} (βήμα {delta}°{unit} από {baseline}°{unit}). Προσαρμόστε αν χρειάζεται.',
    adjust: 'Προσαρμογή',
    gotIt: 'Εντάξει',
  },
  dropDialog: {
    title: 'Ζύγιση του καβουρδίσματος',
    text: 'Εισαγάγετε το βάρος μετά το καβούρδισμα για να κλείσει η παρτίδα και να περάσει στο απόθεμα καβουρδισμένου.',
    greenIn: 'Πράσινος (είσοδος)',
    greenInvalid: 'Εισαγάγετε βάρος μεγαλύτερο από 0',
    roastedOut: 'Καβουρδισμένος (έξοδος)',
    loss: '{pct}% απώλεια καβουρδίσματος',
    agtronWhole: 'Agtron ολόκληροι',
    agtronGround: 'Agtron αλεσμένοι',
    notes: 'Σημειώσεις',
    skip: 'Παράλειψη προς το παρόν',
    save: 'Αποθήκευση & ολοκλήρωση',
    saveFailed: 'Το καβούρδισμα δεν αποθηκεύτηκε: {reason}. Διατηρείται· δοκιμάστε ξανά.',
  },
  interruptedRoast: {
    title: 'Ένα ψήσιμο διακόπηκε',
    text: 'Το Brovika έκλεισε ενώ ένα ψήσιμο ήταν σε εξέλιξη. Η καμπύλη και τα συμβάντα του διατηρήθηκαν έως {elapsed} μετά τη φόρτωση. Ολοκληρώστε το για να το ζυγίσετε και να το αποθηκεύσετε ή απορρίψτε το.',
    charged: 'Φόρτωση {time}',
    noDrop: 'Η εκφόρτωση δεν σημειώθηκε: λαμβάνεται στην τελευταία μέτρηση.',
    finish: 'Ολοκλήρωση ψησίματος',
    discard: 'Απόρριψη ψησίματος',
    discardFailed: 'Το ψήσιμο δεν απορρίφθηκε: {reason}',
  },
} satisfies typeof enGB
