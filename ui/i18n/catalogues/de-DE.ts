// German (Germany). No feature list: the sign-in screen shows the en-GB one.
import help from './help/de-DE.json'
import backups from './backups/de-DE'
import analysis from './analysis/de-DE'
import audit from './audit/de-DE'
import hardware from './hardware/de-DE'
import roastsTexts from './roasts/de-DE'
import profilesTexts from './profiles/de-DE'
import scheduleTexts from './schedule/de-DE'
import scheduleScreen from './schedule/screen/de-DE'
import preferences from './preferences/de-DE'
import sync from './sync/de-DE'
import inventoryTexts from './inventory/de-DE'
import greenBeansTexts from './greenBeans/de-DE'
import marketTexts from './market/de-DE'
import cuppingForm from './cuppingForm/de-DE'
import devSimulator from './live/de-DE'
import roastEvents from './live/events/de-DE'
import cockpit from './cockpit/de-DE'
import waitingTexts from './waiting/de-DE'
import liveScreen from './liveScreen/de-DE'
import feedLost from './feedLost/de-DE'
import numberCheck from './numberCheck/de-DE'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/de-DE'

const deDE = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Version',
  },
  auth: {
    heading: 'Diese Röstmaschine verbinden',
    subheading:
      'Fügen Sie die Verbindungszeichenfolge aus Ihrem Kalvetra-Konto ein, um Röstpläne, Lagerbestand und Röstungen zu synchronisieren.',
    connectionString: {
      label: 'Verbindungszeichenfolge',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Wo finde ich sie?',
    connect: 'Mit Kalvetra verbinden',
    useOffline: 'Offline verwenden',
    problems: {
      empty: 'Fügen Sie die Verbindungszeichenfolge aus Ihrem Kalvetra-Konto ein, um zu verbinden.',
      scheme: 'Eine Verbindungszeichenfolge beginnt mit kalvetra://',
      token:
        'Nach kalvetra:// folgt das Zugriffstoken: kalvetra_ und danach Buchstaben, Ziffern, _ oder -.',
      host: "Nach dem Token folgen {'@'} und der Host Ihrer Rösterei, etwa your-roastery.kalvetra.com.",
      path: 'Nach dem Host darf höchstens ein einzelnes / folgen.',
    },
    errors: {
      invalid_uri:
        'Das sieht nicht wie eine Kalvetra-Verbindungszeichenfolge aus. Sie sollte mit kalvetra:// beginnen. Kopieren Sie Ihre aus Kalvetra, Betrieb, Einrichtung, Brovika.',
      network_error:
        'Ihr Kalvetra-Konto war nicht erreichbar. Prüfen Sie Ihre Internetverbindung und ob der Host in der Verbindungszeichenfolge stimmt, und versuchen Sie es dann erneut.',
      handshake_failed:
        'Kalvetra hat nicht wie erwartet geantwortet. Erzeugen Sie unter Betrieb, Einrichtung, Brovika eine neue Verbindungszeichenfolge und versuchen Sie es erneut.',
      token_revoked:
        'Kalvetra erkennt diese Verbindung nicht. Sie wurde möglicherweise widerrufen. Erzeugen Sie unter Betrieb, Einrichtung, Brovika eine neue.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Röstaufzeichnung für Kalvetra',
    welcome: 'Willkommen bei Kalvetra Brovika',
    intro:
      'Brovika steht neben Ihrer Röstmaschine: Es zeichnet jede Charge live auf und hält Ihre Rösterei mit Kalvetra synchron.',
    brovikaDoes: 'Brovika zeichnet auf',
    brovikaDoesBody:
      'Bohnen- und Umgebungstemperatur, Anstiegsrate (RoR) und Röstereignisse live direkt von der Maschine – auch ohne Internet.',
    kalvetraDoes: 'Kalvetra steuert die Rösterei',
    kalvetraDoesBody:
      'Röstpläne, Rohkaffeebestand, Cuppings und das Team – gemeinsam für alle Röstmaschinen Ihres Betriebs.',
    ctaCloudHeadline: 'Neu bei Kalvetra?',
    ctaCloudBody:
      'Legen Sie ein Kalvetra-Konto für Ihre Rösterei an und kommen Sie dann mit dessen Verbindungszeichenfolge zurück.',
    ctaCloudButton: 'Kalvetra besuchen',
  },
  common: {
    save: 'Speichern',
    cancel: 'Abbrechen',
    close: 'Schließen',
    delete: 'Löschen',
    back: 'Zurück',
    pagination: {
      range: '{from}–{to} von {total}',
      prev: 'Vorherige',
      next: 'Nächste',
    },
    filters: {
      clear: 'Filter zurücksetzen',
      noMatches: 'Keine Treffer für diese Filter',
    },
  },
  nav: {
    liveRoast: 'Live-Röstung',
    schedule: 'Röstplan',
    roasts: 'Röstungen',
    inventory: 'Lagerbestand',
    greenBeans: 'Rohkaffee',
    coffeeProfiles: 'Kaffeeprofile',
    cuppings: 'Cuppings',
    buyGreen: 'Rohkaffee kaufen',
  },
  dev: {
    label: 'DEV',
    appMode: 'App-Modus',
    modes: { auth: 'Anmeldung', app: 'App' },
    liveState: 'Live-Status',
    liveStates: { idle: 'Wartet', active: 'Aktiv' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Screenshot gespeichert',
    failed: 'Screenshot konnte nicht gespeichert werden',
    noChart: 'Kein Diagramm zum Aufnehmen – öffnen Sie zuerst die Live-Röstung',
    permissionNeeded: 'Für die Aufnahme ist die Berechtigung „Bildschirmaufnahme“ nötig',
    reveal: 'Im Ordner anzeigen',
    allow: 'Bildschirmaufnahme erlauben',
  },
  update: {
    available: 'Update verfügbar',
    download: 'Herunterladen',
    installing: 'Update wird installiert',
    downloadingPct: 'Wird heruntergeladen… {pct} %',
    preparing: 'Download wird vorbereitet…',
    failed:
      'Das automatische Update konnte nicht angewendet werden. Laden Sie stattdessen die neueste Version herunter.',
    versionLine: 'Kalvetra Brovika {version} ist bereit zur Installation.',
    now: 'Jetzt aktualisieren',
    checking: 'Suche nach Updates…',
    upToDate: 'Brovika ist auf dem neuesten Stand',
    checkFailedTitle: 'Suche nach Updates fehlgeschlagen',
    currentVersion: 'Sie haben die neueste Version, {version}.',
    checkFailed: 'Prüfen Sie Ihre Verbindung oder laden Sie die neueste Version herunter.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika ist in der Beta-Phase',
    body: 'Während wir auf dem Weg zur stabilen Version schnell Updates ausliefern, können Fehler auftreten. Ihre Röstungen und Ihr Bestand bleiben sicher: Alles wird mit der Cloud synchronisiert, und offline Erledigtes wird lokal vorgemerkt, bis es übertragen werden kann.',
    cta: 'Verstanden',
  },
  damagedDb: {
    title: 'Die Datenbankdatei ist beschädigt',
    body: 'Eine Prüfung beim Start hat Schäden in der lokalen Datenbank gefunden. Es wird nichts gespeichert, bis Sie eine Sicherung wiederherstellen oder mit der Datei, so wie sie ist, fortfahren.',
    findings: 'Gefunden: {findings}',
    offer: 'Neueste Sicherung von vor diesem Start: {when}',
    safety: 'Die beschädigte Datei wird vor der Wiederherstellung als eigene Sicherung aufbewahrt.',
    noSnapshot: 'Es gibt keine Sicherung von vor diesem Start, die wiederhergestellt werden kann.',
    restore: 'Sicherung wiederherstellen',
    goOn: 'Mit der beschädigten Datei fortfahren',
    snapshotDamaged:
      'Auch diese Sicherung ließ sich nicht wiederherstellen ({reason}); die nächstältere wird angeboten.',
    restoreFailed: 'Die Sicherung konnte nicht wiederhergestellt werden: {reason}',
    goOnFailed: 'Fortfahren nicht möglich: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Farbschema',
      themes: {
        auto: 'Automatisch',
        light: 'Hell',
        dark: 'Dunkel',
      },
      language: 'Sprache',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Röstplan',
    subtitle: 'Heute geplante und laufende Röstungen',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Röstungen',
    subtitle: 'Archiv abgeschlossener Röstungen',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Lagerbestand',
    subtitle: 'Rohkaffeesäcke auf Lager',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Rohkaffee',
    subtitle: 'Katalog der Rohkaffeesorten',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Kaffeeprofile',
    subtitle: 'Gespeicherte Röstprofile für die nächsten Röstungen',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cuppings',
    subtitle: 'Verkostungen aller Kaffees',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Rohkaffee kaufen',
    subtitle: 'Live-Marktplatz für Rohkaffee auf Kalvetra',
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

export default deDE
