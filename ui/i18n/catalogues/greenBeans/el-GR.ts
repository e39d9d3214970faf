// The green coffee catalogue's texts: Greek.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Συγχρονισμός…',
    refresh: 'Ανανέωση',
    add: 'Καφές',
    filters: {
      search: 'Αναζήτηση ονόματος, χώρας, ποικιλίας…',
      country: 'Χώρα',
      process: 'Επεξεργασία',
      supplier: 'Προμηθευτής',
    },
    cols: {
      name: 'Όνομα',
      country: 'Χώρα',
      process: 'Επεξεργασία',
      variety: 'Ποικιλία',
      supplier: 'Προμηθευτής',
      lots: 'Παρτίδες',
      onHand: 'Διαθέσιμο',
    },
    empty: 'Δεν υπάρχουν ακόμη ποικιλίες καφέ. Προσθέστε μία για να ξεκινήσετε.',
    fields: {
      name: 'Όνομα',
      country: 'Χώρα',
      process: 'Επεξεργασία',
      supplier: 'Προμηθευτής',
      newSupplier: 'Νέος',
      producer: 'Παραγωγός',
      farm: 'Φάρμα',
      variety: 'Ποικιλία',
      harvestYear: 'Έτος συγκομιδής',
      altitude: 'Υψόμετρο',
      altitudeMin: 'Υψόμετρο (ελάχ.)',
      altitudeMax: 'Υψόμετρο (μέγ.)',
      cuppingScore: 'Βαθμολογία cupping',
      notes: 'Σημειώσεις',
    },
    detail: {
      untitled: 'Καφές χωρίς όνομα',
      edit: 'Επεξεργασία',
      cloudManaged:
        'Αυτός ο καφές συγχρονίζεται με το Kalvetra Cloud. Οι αλλαγές σας εδώ ενημερώνουν και τα δύο, ακόμη και εκτός σύνδεσης.',
      bagsOnHand: 'Σάκοι σε απόθεμα',
      noLots:
        'Δεν υπάρχουν ακόμη σάκοι αυτού του καφέ στο απόθεμα. Καταχωρίστε έναν με «Παραλαβή πράσινου καφέ» στο Απόθεμα.',
      lotNumber: 'Αριθμός παρτίδας',
      location: 'Θέση',
      onHand: 'Διαθέσιμο',
      received: 'Παραλήφθηκε',
      save: 'Αποθήκευση αλλαγών',
      discard: 'Απόρριψη',
    },
    create: {
      title: 'Προσθήκη πράσινου καφέ',
      intro:
        'Ορίστε μια νέα ποικιλία καφέ. Αποθηκεύεται τοπικά και συγχρονίζεται με το Kalvetra όταν είστε συνδεδεμένοι.',
      code: 'Κωδικός καφέ',
      codeHint:
        'Σύντομος κωδικός στους αριθμούς παρτίδων ψησίματος (π.χ. EGSH). Συγχρονίζεται με το Kalvetra.',
      save: 'Αποθήκευση καφέ',
      pendingSync: 'εκκρεμεί συγχρονισμός',
    },
  },
} satisfies typeof enGB
