// The chart markup tools' texts and the chart lanes' names: Greek.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: 'Οριζόντια γραμμή',
      vline: 'Κάθετη γραμμή',
      trend: 'Γραμμή τάσης',
      text: 'Σημείωση κειμένου',
    },
    clear: 'Απαλοιφή όλων',
    hint: {
      click: 'Κάντε κλικ στο διάγραμμα για να τοποθετήσετε: {tool}',
      trendFirst: 'Κάντε κλικ στο σημείο έναρξης της τάσης',
      trendSecond: 'Κάντε κλικ στο σημείο λήξης της τάσης',
    },
    noteTitle: 'Προσθήκη σημείωσης',
    notePlaceholder: 'Κείμενο σημείωσης',
    noteAdd: 'Προσθήκη σημείωσης',
    sectionTitle: 'Σημάνσεις ανάλυσης',
    saveFailed: 'Οι σημάνσεις δεν αποθηκεύτηκαν',
    remove: 'Αφαίρεση',
  },
  lanes: {
    gas: 'Αέριο',
    fan: 'Ανεμιστήρας',
    drum: 'Τύμπανο',
  },
} satisfies typeof enGB
