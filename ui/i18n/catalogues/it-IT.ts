// Italian (Italy). No feature list: the sign-in screen shows the en-GB one.
import help from './help/it-IT.json'
import backups from './backups/it-IT'
import analysis from './analysis/it-IT'
import audit from './audit/it-IT'
import hardware from './hardware/it-IT'
import roastsTexts from './roasts/it-IT'
import profilesTexts from './profiles/it-IT'
import scheduleTexts from './schedule/it-IT'
import scheduleScreen from './schedule/screen/it-IT'
import preferences from './preferences/it-IT'
import sync from './sync/it-IT'
import inventoryTexts from './inventory/it-IT'
import greenBeansTexts from './greenBeans/it-IT'
import marketTexts from './market/it-IT'
import cuppingForm from './cuppingForm/it-IT'
import devSimulator from './live/it-IT'
import roastEvents from './live/events/it-IT'
import cockpit from './cockpit/it-IT'
import waitingTexts from './waiting/it-IT'
import liveScreen from './liveScreen/it-IT'
import feedLost from './feedLost/it-IT'
import numberCheck from './numberCheck/it-IT'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/it-IT'

const itIT = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versione',
  },
  auth: {
    heading: 'Collega questa tostatrice',
    subheading:
      'Incolla la stringa di connessione del tuo account Kalvetra per sincronizzare pianificazione, magazzino e tostature.',
    connectionString: {
      label: 'Stringa di connessione',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Dove la trovo?',
    connect: 'Connetti a Kalvetra',
    useOffline: 'Usa offline',
    problems: {
      empty: 'Incolla la stringa di connessione del tuo account Kalvetra per connetterti.',
      scheme: 'Una stringa di connessione inizia con kalvetra://',
      token:
        'Dopo kalvetra:// viene il token di accesso: kalvetra_ seguito da lettere, cifre, _ o -.',
      host: "Dopo il token vengono {'@'} e l’host della tua torrefazione, ad esempio your-roastery.kalvetra.com.",
      path: 'Dopo l’host può esserci solo una singola /.',
    },
    errors: {
      invalid_uri:
        'Non sembra una stringa di connessione Kalvetra. Deve iniziare con kalvetra://. Copia la tua da Kalvetra, Operazioni, Configurazione, Brovika.',
      network_error:
        'Impossibile raggiungere il tuo account Kalvetra. Controlla la connessione a internet e che l’host nella stringa di connessione sia corretto, poi riprova.',
      handshake_failed:
        'Kalvetra non ha risposto come previsto. Genera una nuova stringa di connessione in Operazioni, Configurazione, Brovika e riprova.',
      token_revoked:
        'Kalvetra non riconosce questa connessione. Potrebbe essere stata revocata. Generane una nuova in Operazioni, Configurazione, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Registrazione delle tostature per Kalvetra',
    welcome: 'Ti diamo il benvenuto in Kalvetra Brovika',
    intro:
      'Brovika sta accanto alla tua tostatrice: registra ogni tostatura in tempo reale e mantiene la tua torrefazione allineata con Kalvetra.',
    brovikaDoes: 'Brovika registra',
    brovikaDoesBody:
      'Temperature del chicco e dell’ambiente, RoR (velocità di salita) ed eventi di tostatura in tempo reale, direttamente dalla macchina, anche senza Internet.',
    kalvetraDoes: 'Kalvetra gestisce la torrefazione',
    kalvetraDoesBody:
      'Pianificazione, magazzino del caffè verde, cupping e team, condivisi tra tutte le tostatrici del tuo stabilimento.',
    ctaCloudHeadline: 'Non usi ancora Kalvetra?',
    ctaCloudBody:
      'Crea un account Kalvetra per la tua torrefazione, poi torna qui con la sua stringa di connessione.',
    ctaCloudButton: 'Visita Kalvetra',
  },
  common: {
    save: 'Salva',
    cancel: 'Annulla',
    close: 'Chiudi',
    delete: 'Elimina',
    back: 'Indietro',
    pagination: {
      range: '{from}–{to} di {total}',
      prev: 'Precedente',
      next: 'Successiva',
    },
    filters: {
      clear: 'Cancella filtri',
      noMatches: 'Nessun risultato con questi filtri',
    },
  },
  nav: {
    liveRoast: 'Tostatura live',
    schedule: 'Pianificazione',
    roasts: 'Tostature',
    inventory: 'Magazzino',
    greenBeans: 'Caffè verde',
    coffeeProfiles: 'Profili caffè',
    cuppings: 'Cupping',
    buyGreen: 'Compra caffè verde',
  },
  dev: {
    label: 'DEV',
    appMode: 'Modalità app',
    modes: { auth: 'Accesso', app: 'App' },
    liveState: 'Stato live',
    liveStates: { idle: 'In attesa', active: 'Attivo' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Screenshot salvato',
    failed: 'Impossibile salvare lo screenshot',
    noChart: 'Nessun grafico da acquisire: apri prima la vista della tostatura live',
    permissionNeeded: 'Per acquisire serve l’autorizzazione «Registrazione schermo»',
    reveal: 'Mostra nella cartella',
    allow: 'Consenti la registrazione dello schermo',
  },
  update: {
    available: 'Aggiornamento disponibile',
    download: 'Scarica',
    installing: 'Installazione dell’aggiornamento',
    downloadingPct: 'Download in corso… {pct}%',
    preparing: 'Preparazione del download…',
    failed:
      'Non è stato possibile applicare l’aggiornamento automatico. Scarica invece l’ultima versione.',
    versionLine: 'Kalvetra Brovika {version} è pronto per l’installazione.',
    now: 'Aggiorna ora',
    checking: 'Ricerca di aggiornamenti…',
    upToDate: 'Brovika è aggiornato',
    checkFailedTitle: 'Impossibile cercare aggiornamenti',
    currentVersion: 'Hai l’ultima versione, {version}.',
    checkFailed: 'Controlla la connessione o scarica l’ultima versione.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika è in beta',
    body: 'Potresti incontrare dei bug mentre rilasciamo rapidamente aggiornamenti verso la versione stabile. Le tue tostature e il tuo inventario restano al sicuro: tutto si sincronizza con il cloud e il lavoro offline viene messo in coda localmente finché non può essere inviato.',
    cta: 'Ho capito',
  },
  damagedDb: {
    title: 'Il file del database è danneggiato',
    body: 'Un controllo all’avvio ha rilevato danni nel database locale. Non viene salvato nulla finché non ripristini un’istantanea o scegli di continuare con il file così com’è.',
    findings: 'Rilevato: {findings}',
    offer: 'Istantanea più recente prima di questo avvio: {when}',
    safety: 'Prima del ripristino il file danneggiato viene conservato come istantanea a sé.',
    noSnapshot: 'Non c’è alcuna istantanea precedente a questo avvio da ripristinare.',
    restore: 'Ripristina istantanea',
    goOn: 'Continua con il file danneggiato',
    snapshotDamaged:
      'Anche questa istantanea non è stata ripristinata ({reason}); viene proposta la precedente.',
    restoreFailed: 'Impossibile ripristinare l’istantanea: {reason}',
    goOnFailed: 'Impossibile continuare: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Tema',
      themes: {
        auto: 'Automatico',
        light: 'Chiaro',
        dark: 'Scuro',
      },
      language: 'Lingua',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Pianificazione',
    subtitle: 'Tostature di oggi, pianificate e in corso',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Tostature',
    subtitle: 'Archivio delle tostature completate',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Magazzino',
    subtitle: 'Sacchi di caffè verde disponibili',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Caffè verde',
    subtitle: 'Catalogo delle varietà di caffè verde',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Profili caffè',
    subtitle: 'Modelli di tostatura salvati per la prossima volta',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cupping',
    subtitle: 'Valutazioni sensoriali di tutti i caffè',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Compra caffè verde',
    subtitle: 'Mercato del caffè verde in tempo reale su Kalvetra',
    ...marketTexts.buyGreen,
  },
  hardware,
  liveWaiting: waitingTexts.liveWaiting,
  autoDetectToggle: waitingTexts.autoDetectToggle,
  weighingList: scheduleScreen.weighingList,
  ...sync,
  ...analysis,
  events: roastEvents,
  ...liveScreen,
  ...feedLost,
  ...numberCheck,
  ...inventoryTexts.dialogs,
  sellGreen: marketTexts.sellGreen,
  inMarket: marketTexts.inMarket,
} satisfies CatalogueWithoutFeatures

export default itIT
