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
    roastedOut: 'Καβουρδισμένος (έξοδος)',
    loss: '{pct}% απώλεια καβουρδίσματος',
    agtronWhole: 'Agtron ολόκληροι',
    agtronGround: 'Agtron αλεσμένοι',
    notes: 'Σημειώσεις',
    skip: 'Παράλειψη προς το παρόν',
    save: 'Αποθήκευση & ολοκλήρωση',
    saveFailed: 'Το καβούρδισμα δεν αποθηκεύτηκε: {reason}. Διατηρείται· δοκιμάστε ξανά.',
  },
} satisfies typeof enGB
