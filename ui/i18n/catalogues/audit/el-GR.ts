// The texts of Preferences' audit log section: Greek.
import type enGB from './en-GB'

export default {
  subtitle:
    'Κάθε αλλαγή στο απόθεμα και στο πρόγραμμα του καβουρδιστηρίου σας, από το Brovika και από το web.',
  notConnectedTitle: 'Συνδεθείτε για να δείτε το αρχείο ελέγχου',
  notConnectedText:
    'Το αρχείο ελέγχου φυλάσσεται στο Kalvetra. Συνδέστε αυτή την εγκατάσταση του Brovika για να λάβετε το ιστορικό.',
  filterPlaceholder: 'Όλοι οι τύποι συμβάντων',
  refresh: 'Ανανέωση',
  cols: {
    when: 'Πότε',
    event: 'Συμβάν',
    details: 'Λεπτομέρειες',
    source: 'Πηγή',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Δεν υπάρχουν ακόμη εγγραφές',
  emptyText:
    'Μόλις αρχίσετε να παραλαμβάνετε πράσινο καφέ, να προγραμματίζετε καβουρδίσματα και να διαχειρίζεστε παρτίδες, κάθε αλλαγή εμφανίζεται εδώ.',
  types: {
    receive: 'Παραλαβή πράσινου',
    lotUpdate: 'Επεξεργασία παρτίδας',
    lotWriteoff: 'Διαγραφή αποθέματος παρτίδας',
    lotDelete: 'Διαγραφή παρτίδας',
    beanUpsert: 'Προσθήκη κόκκου',
    supplierUpsert: 'Προσθήκη προμηθευτή',
    scheduleCreate: 'Προγραμματισμός καβουρδίσματος',
    scheduleWeighedOut: 'Ζύγιση καβουρδίσματος',
  },
} satisfies typeof enGB
