// The roast event buttons' labels: Greek.
import type enGB from './en-GB'

export default {
  charge: 'Φόρτωση',
  dryEnd: 'Τέλος ξήρανσης',
  firstCrackStart: 'Πρώτο κράκ',
  firstCrackEnd: 'Τέλος πρώτου κράκ',
  secondCrackStart: 'Δεύτερο κράκ',
  secondCrackEnd: 'Τέλος δεύτερου κράκ',
  drop: 'Εκφόρτωση',
  coolingEnd: 'Τέλος ψύξης',
} satisfies typeof enGB
