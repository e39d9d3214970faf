// The backup texts of Preferences' data section: Italian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Istantanee locali del database di Brovika. Il cloud Kalvetra è la fonte di riferimento; queste copie proteggono il lavoro non ancora sincronizzato e permettono un ripristino rapido offline.',
  scheduleLabel: 'Backup automatici',
  scheduleHint:
    'Crea un’istantanea al primo avvio di ogni giorno o settimana. Le istantanee automatiche più vecchie vengono eliminate a rotazione.',
  scheduleOff: 'Disattivati',
  scheduleDaily: 'Giornalieri',
  scheduleWeekly: 'Settimanali',
  backupNow: 'Esegui backup ora',
  backupNowHint: 'Crea subito un’istantanea.',
  revealFolder: 'Mostra cartella',
  revealFailed: 'Impossibile mostrare la cartella {folder}: {reason}',
  listTitle: 'Backup',
  emptyTitle: 'Ancora nessun backup',
  emptyHint: 'Le istantanee compariranno qui dopo la prima.',
  cols: {
    when: 'Quando',
    type: 'Tipo',
    by: 'Da',
    size: 'Dimensione',
    osUser: 'Utente del dispositivo',
    backup: 'File di backup',
  },
  reasonManual: 'Manuale',
  reasonDaily: 'Giornaliero',
  reasonWeekly: 'Settimanale',
  reasonPreReset: 'Prima del ripristino iniziale',
  reasonPreRestore: 'Prima del ripristino',
  restore: 'Ripristina',
  resetLogTitle: 'Cronologia dei ripristini iniziali',
  dangerTitle: 'Zona pericolosa',
  resetLabel: 'Ripristino alle impostazioni di fabbrica',
  resetHint:
    'Cancella tutti i dati locali e ricrea un database vuoto. Prima della cancellazione viene eseguito automaticamente un backup.',
  resetButton: 'Azzera database',
  restoreTitle: 'Ripristinare questo backup?',
  restoreSuccess:
    'Backup ripristinato: il database è com’era il {when}. Lo stato precedente al ripristino è stato salvato prima.',
  restoreBody:
    'Il database attuale viene sostituito dall’istantanea scelta. Prima viene creato un backup di sicurezza dello stato attuale, così puoi annullare.',
  resetTitle: 'Azzerare il database?',
  resetWarn:
    'Questo cancella ogni tostatura, programma, profilo, cupping e dato di magazzino locale.',
  resetExplain:
    'Prima di cancellare viene eseguito automaticamente un backup completo, e la cancellazione viene registrata con il tuo nome e l’ora.',
  resetUnsynced: '{count} modifica/e non ancora sincronizzata/e con il cloud andrà/anno persa/e.',
  resetForce: 'Cancella comunque, comprese le modifiche non sincronizzate',
  resetType: 'Digita {word} per confermare',
  resetSuccess: 'Fatto. {count} tabella/e svuotata/e e ricreata/e vuota/e.',
  resetSecretsFailed:
    'I dati locali sono stati cancellati, ma i loro segreti salvati (token cloud, password dei dispositivi) non sono stati rimossi: {cause}',
  resetLogFailed:
    'I dati locali sono stati cancellati, ma la cancellazione non è stata scritta nel registro dei ripristini: {cause}',
  resetReloadFailed:
    'I dati locali sono stati cancellati, ma le schermate non hanno potuto caricare i dati svuotati: {cause}. Riavvia il programma prima di continuare.',
} satisfies typeof enGB
