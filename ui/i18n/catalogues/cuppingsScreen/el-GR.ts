// The cuppings screen and the cupping detail: Greek (Greece).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Γευσιγνωσία' },
    empty: 'Δεν υπάρχουν ακόμη γευσιγνωσίες. Προσθέστε μία από ένα ολοκληρωμένο καβούρδισμα.',
    cols: {
      date: 'Ημερομηνία',
      coffee: 'Καφές',
      roast: 'Καβούρδισμα',
      cupper: 'Γευσιγνώστης',
      score: 'Βαθμολογία',
      notes: 'Σημειώσεις',
    },
    filters: {
      searchPlaceholder: 'Αναζήτηση γευσιγνωσιών…',
      coffeeAll: 'Όλοι οι καφέδες',
      cupperAll: 'Όλοι οι γευσιγνώστες',
      dateAll: 'Οποιαδήποτε ημερομηνία',
      date7: 'Τελευταίες 7 ημέρες',
      date30: 'Τελευταίες 30 ημέρες',
      date90: 'Τελευταίες 90 ημέρες',
    },
    views: {
      radar: 'Ραντάρ',
      compare: 'Σύγκριση',
      wheel: 'Τροχός',
      sheet: 'Φύλλο',
      bars: 'Μπάρες',
    },
    attrs: {
      aroma: 'Άρωμα',
      flavor: 'Γεύση',
      aftertaste: 'Επίγευση',
      acidity: 'Οξύτητα',
      body: 'Σώμα',
      balance: 'Ισορροπία',
      uniformity: 'Ομοιομορφία',
      cleanCup: 'Καθαρότητα',
      sweetness: 'Γλυκύτητα',
      overall: 'Συνολική εντύπωση',
    },
    band: {
      unscored: 'Χωρίς βαθμολογία',
      outstanding: 'Εξαιρετικός',
      excellent: 'Άριστος',
      veryGood: 'Πολύ καλός',
      belowSpecialty: 'Κάτω από specialty',
    },
    wheel: {
      fruity: 'Φρουτώδες',
      floral: 'Λουλουδένιο',
      sweet: 'Γλυκό',
      nutcocoa: 'Ξηροί καρποί / Κακάο',
      spice: 'Μπαχαρικά',
      roasted: 'Καβουρδισμένο',
      green: 'Πράσινο / Φυτικό',
      ferment: 'Ξινό / Ζυμωμένο',
      other: 'Άλλο',
    },
    detail: {
      defects: 'Ελαττώματα',
      noDescriptors: 'Δεν έχουν καταγραφεί γευστικές νότες.',
      compareTitle: 'Σύγκριση γευσιγνωσιών',
      compareEmpty: 'Δεν υπάρχουν ακόμη άλλες γευσιγνωσίες αυτού του καφέ.',
    },
  },
} satisfies typeof enGB
