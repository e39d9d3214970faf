// The number fields' refusals and the weigh-out check: Greek (Greece).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Δεν είναι αριθμός: γράψτε τον όπως {example}',
    whole: 'Εισαγάγετε ακέραιο αριθμό',
    above: 'Πρέπει να είναι μεγαλύτερο από {min}',
    atLeast: 'Πρέπει να είναι τουλάχιστον {min}',
    atMost: 'Πρέπει να είναι το πολύ {max}',
    minOverMax: 'Το ελάχιστο ({min}) είναι μεγαλύτερο από το μέγιστο ({max})',
    year: 'Εισαγάγετε το έτος με τέσσερα ψηφία, π.χ. 2025',
    roastedAboveZero: 'Το βάρος μετά το καβούρδισμα πρέπει να είναι μεγαλύτερο από 0',
    greenAboveZero: 'Η απώλεια καβουρδίσματος απαιτεί βάρος πράσινου καφέ μεγαλύτερο από 0',
    roastedOverGreen:
      'Το βάρος μετά το καβούρδισμα δεν μπορεί να υπερβαίνει το βάρος πράσινου καφέ εισόδου ({green})',
    overStock: 'Τα {entered} kg είναι περισσότερα από όσα περιέχει η παρτίδα ({stock} kg)',
    farOffTarget:
      'Τα {entered} kg αποκλίνουν περισσότερο από {share}% από τον στόχο των {target} kg',
    confirmTitle: 'Έλεγχος βάρους',
    confirmAnyway: 'Να σημειωθεί η παρτίδα ως ζυγισμένη με {entered} kg παρ’ όλα αυτά;',
    correct: 'Διόρθωση',
    confirm: 'Επιβεβαίωση',
  },
} satisfies typeof enGB
