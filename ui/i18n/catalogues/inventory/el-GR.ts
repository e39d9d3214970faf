// The inventory texts: Greek.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Συγχρονισμός…',
    refresh: 'Ανανέωση',
    receive: 'Παραλαβή πράσινου καφέ',
    retry: 'Επανάληψη',
    syncFailed: 'Ο συγχρονισμός με το cloud απέτυχε',
    offline: {
      title: 'Εργασία εκτός σύνδεσης',
      body: 'Συνδεθείτε στο Kalvetra για να φέρετε το απόθεμα πράσινου καφέ. Μπορείτε ακόμη να παραλαμβάνετε σάκους τοπικά· θα συγχρονιστούν μόλις συνδεθείτε.',
    },
    filters: {
      search: 'Αναζήτηση καφέ, προμηθευτή, παρτίδας…',
      country: 'Χώρα',
      process: 'Επεξεργασία',
      supplier: 'Προμηθευτής',
      location: 'Θέση',
    },
    cols: {
      bean: 'Καφές',
      country: 'Χώρα',
      process: 'Επεξεργασία',
      supplier: 'Προμηθευτής',
      lot: 'Παρτίδα',
      location: 'Θέση',
      onHand: 'Διαθέσιμο',
      status: 'Κατάσταση',
    },
    pendingSync: 'Εκκρεμεί συγχρονισμός',
    synced: 'Συγχρονισμένο',
    discard: 'Απόρριψη',
    discardTooltip:
      'Αφαίρεση αυτής της παρτίδας. Διαθέσιμο μόνο για παρτίδες που δεν έχουν συγχρονιστεί ακόμη.',
    empty: 'Δεν υπάρχει πράσινος καφές σε απόθεμα. Παραλάβετε έναν σάκο για να ξεκινήσετε.',
    discardConfirmTitle: 'Απόρριψη αυτής της παρτίδας;',
    discardConfirmBody:
      'Αυτή η παρτίδα δεν έχει συγχρονιστεί ακόμη με το Kalvetra. Η απόρριψη αφαιρεί την τοπική γραμμή και το συμβάν συγχρονισμού σε αναμονή. Κανένα δεδομένο δεν φεύγει από τη συσκευή σας.',
    discardConfirmAction: 'Απόρριψη παρτίδας',
  },
  dialogs: {
    receiveGreens: {
      title: 'Παραλαβή πράσινου καφέ',
      offlineNote:
        'Είστε εκτός σύνδεσης. Θα το αποθηκεύσουμε τοπικά και θα το στείλουμε στο Kalvetra όταν επανασυνδεθείτε.',
      bean: 'Καφές',
      untitledBean: 'Καφές χωρίς όνομα',
      pendingSync: 'εκκρεμεί συγχρονισμός',
      weight: 'Βάρος',
      received: 'Παραλήφθηκε',
      location: 'Θέση αποθήκης',
      locationPlaceholder: 'Επιλέξτε θέση αποθήκης',
      locationsManagedInCloud:
        'Οι θέσεις αποθήκης διαχειρίζονται στο Kalvetra Cloud. Προσθέστε τες εκεί για να τις δείτε εδώ.',
      lotNumber: 'Αριθμός παρτίδας',
      lotNumberPlaceholder: 'Προαιρετική αναφορά παρτίδας',
      notes: 'Σημειώσεις',
      receive: 'Παραλαβή',
    },
    inventoryLot: {
      lot: 'Παρτίδα',
      bean: 'Καφές',
      supplier: 'Προμηθευτής',
      onHand: 'Διαθέσιμο',
      received: 'Παραλήφθηκε',
      editDetails: 'Επεξεργασία στοιχείων',
      lotNumber: 'Αριθμός παρτίδας',
      location: 'Θέση αποθήκης',
      locationPlaceholder: 'Επιλέξτε θέση',
      notes: 'Σημειώσεις',
      save: 'Αποθήκευση αλλαγών',
      actions: 'Ενέργειες',
      writeoff: 'Διαγραφή βάρους',
      delete: 'Διαγραφή παρτίδας',
      writeoffBlurb:
        'Αφαιρέστε μέρος του βάρους αυτής της παρτίδας λόγω αλλοίωσης, δειγμάτων ή άλλου λόγου για τον οποίο ο σάκος δεν είναι πια στο απόθεμα. Τρέχον υπόλοιπο: {onHand} kg.',
      writeoffAmount: 'Πόσο να διαγραφεί',
      writeoffExceeds:
        'Δεν μπορείτε να διαγράψετε περισσότερο από το τρέχον υπόλοιπο ({onHand} kg).',
      reason: 'Αιτία',
      reasonPlaceholder: 'Αλλοίωση, δείγμα, χύθηκε…',
      writeoffAction: 'Διαγραφή',
      deleteConfirmTitle: 'Διαγραφή αυτής της παρτίδας;',
      deleteConfirmBody:
        'Η παρτίδα θα αφαιρεθεί τοπικά από το απόθεμα και ένα συμβάν διαγραφής θα σταλεί στο Kalvetra όταν επανασυνδεθείτε. Δεν αναιρείται στο Brovika.',
      deleteConfirmAction: 'Διαγραφή παρτίδας',
    },
    suppliers: {
      create: {
        title: 'Προσθήκη προμηθευτή',
        intro:
          'Οι προμηθευτές συγχρονίζονται με το Kalvetra ώστε να τους επιλέγετε όταν προσθέτετε νέους καφέδες. Λειτουργεί εκτός σύνδεσης — αποστέλλεται στο cloud όταν επανασυνδεθείτε.',
        name: 'Όνομα επαφής',
        namePlaceholder: 'Μαρία Παπαδοπούλου',
        companyName: 'Εταιρεία',
        companyNamePlaceholder: 'Πράσινη Κοιλάδα Εισαγωγές',
        email: 'Email',
        phone: 'Τηλέφωνο',
        country: 'Χώρα',
        city: 'Πόλη',
        website: 'Ιστότοπος',
        notes: 'Σημειώσεις',
        submit: 'Προσθήκη προμηθευτή',
      },
    },
  },
} satisfies typeof enGB
