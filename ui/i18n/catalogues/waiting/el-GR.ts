// The waiting screen, the auto-detection toggle and the chart options menu: Greek.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: 'Δεν υπάρχει τίποτα προγραμματισμένο.',
    readyTitle: 'Έτοιμο όποτε είστε έτοιμοι.',
    emptyHint: 'Προσθέστε ένα καβούρδισμα στο Πρόγραμμα για να ξεκινήσετε.',
    readyHint: 'Το επόμενο καβούρδισμα είναι στην ουρά. Ξεκινήστε το παρακάτω.',
    nextUp: 'Επόμενο',
    today: 'Σήμερα',
    viewSchedule: 'Προβολή προγράμματος',
    startNow: 'Έναρξη τώρα',
    inProgress: 'Καβούρδισμα σε εξέλιξη',
    scheduleRoast: 'Προγραμματισμός καβουρδίσματος',
    quickStartLead: 'Νέοι στο Brovika;',
    quickStart: 'Οδηγός γρήγορης εκκίνησης',
  },
  autoDetectToggle: {
    auto: 'Αυτόματα',
    autoHint: 'Τα στάδια εντοπίζονται αυτόματα',
    manual: 'Χειροκίνητα',
    manualHint: 'Σημειώστε τα στάδια χειροκίνητα',
  },
  chart: {
    button: 'Γράφημα',
    lanes: 'Λωρίδες γραφήματος',
    eventButtons: 'Κουμπιά συμβάντων',
    gas: 'Αέριο',
    fan: 'Ανεμιστήρας',
    drum: 'Τύμπανο',
  },
} satisfies typeof enGB
