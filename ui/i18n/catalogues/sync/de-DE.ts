// The cloud sync texts: German (Germany).
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} ausstehend',
    pending: '{n} Eintrag/Einträge warten auf die Synchronisierung.',
    failedRetrying: '{n} zuvor fehlgeschlagen; wird erneut versucht.',
    lastError: 'Letzter Fehler',
    clickForDetails: 'Für Details klicken.',
  },
  syncDetails: {
    title: 'Ausstehende Synchronisierung',
    retryAll: 'Alle erneut versuchen',
    empty: 'Die Warteschlange ist leer. Alles ist synchronisiert.',
    cols: {
      event: 'Ereignis',
      age: 'Alter',
      tries: 'Versuche',
      lastError: 'Letzter Fehler',
      actions: 'Aktionen',
    },
    showing: '{from}–{to} von {total}',
    age: {
      seconds: 'vor {n} s',
      minutes: 'vor {n} min',
      hours: 'vor {n} h',
      days: 'vor {n} T.',
    },
    capped: 'Gesperrt',
    retry: 'Erneut versuchen',
    retryHint: 'Versuche dieses Ereignisses zurücksetzen und erneut senden.',
    discard: 'Verwerfen',
    discardHint: 'Dieses Ereignis aus der Warteschlange entfernen, ohne es zu senden.',
    discardConfirmTitle: 'Dieses Ereignis verwerfen?',
    discardConfirmBody:
      'Die Cloud erhält diese Änderung nicht. Die Daten auf diesem Gerät bleiben, wie sie sind. Braucht Kalvetra die Änderung ebenfalls, nehmen Sie sie dort in Ihrem Kalvetra-Konto vor.',
    discardConfirmAction: 'Ereignis verwerfen',
    types: {
      receive: 'Rohkaffee-Eingang',
      beanUpsert: 'Eintrag im Bohnenkatalog',
      scheduleCreate: 'Röstung planen',
      scheduleWeighedOut: 'Als gewogen markieren',
      coffeeProfileUpsert: 'Profil speichern',
      cuppingUpsert: 'Cupping speichern',
    },
  },
  reconcile: {
    title: 'Willkommen bei Kalvetra',
    intro: 'Brovika hat auf diesem Gerät lokale Daten. Wie möchten Sie damit umgehen?',
    sync: {
      title: 'Vorhandene Daten synchronisieren',
      body: 'Lokale Änderungen zu Kalvetra hochladen und den Cloud-Katalog herunterladen. Empfohlen, wenn Sie Brovika offline genutzt haben.',
    },
    overwrite: {
      title: 'Sauber aus Kalvetra überschreiben',
      body: 'Rohkaffee und Röstplan auf diesem Gerät durch eine frische Kopie aus Kalvetra ersetzen; Röstungen, Kaffeeprofile und Cuppings bleiben. Wählen Sie dies, wenn Kalvetra die maßgebliche Quelle ist und die lokalen Daten veraltet sind.',
      warning:
        'Dies lässt sich nicht rückgängig machen. Der Rohkaffee auf diesem Gerät (Bohnen, Lieferanten, Lagerorte, Partien und Eingänge) und der Röstplan werden samt ihren wartenden Ereignissen gelöscht. Röstungen, Kaffeeprofile und Cuppings bleiben erhalten, und ihre wartenden Ereignisse werden weiterhin gesendet.',
      confirmBody:
        'Wir löschen die auf diesem Gerät gespeicherten Rohkaffeedaten und den Röstplan und ersetzen sie durch die Version aus Kalvetra.',
      confirm: 'Lokale Daten überschreiben',
    },
    running: 'Wird bearbeitet…',
    complete: {
      generic: 'Fertig.',
      allPushed: 'Alle {pushed} lokalen Ereignisse wurden zu Kalvetra übertragen.',
      somePushed:
        '{pushed} Ereignisse übertragen, {failed} fehlgeschlagen. Fehlgeschlagene Ereignisse bleiben in der Warteschlange und werden automatisch erneut versucht.',
      overwriteDone: 'Lokale Daten gelöscht. Brovika ist jetzt mit Kalvetra abgeglichen.',
    },
    continue: 'Weiter',
  },
  finder: {
    title: 'So finden Sie Ihre Verbindungszeichenfolge',
    intro:
      'Brovika verbindet sich über eine Verbindungszeichenfolge mit Ihrem Kalvetra-Konto. Sie ist in einer Minute erstellt:',
    step1Title: 'Bei Kalvetra anmelden',
    step1Body:
      'Öffnen Sie Ihr Kalvetra-Konto im Browser, unter der Adresse, die Ihre Rösterei nutzt.',
    step2Title: 'Betrieb und dann Einrichtung öffnen',
    step2Body:
      'Wählen Sie im Hauptmenü Betrieb, dann Einrichtung, und suchen Sie die Brovika-Karte.',
    step3Title: 'Verbindungszeichenfolge erzeugen',
    step3Body:
      'Wählen Sie Erzeugen und geben Sie diesem Röster einen Namen, den Sie später wiedererkennen.',
    step4Title: 'Kopieren und hier einfügen',
    step4Body:
      'Kopieren Sie die ganze Zeichenfolge, von kalvetra:// bis zum Ende, und fügen Sie sie in das Feld auf diesem Bildschirm ein.',
    gotIt: 'Verstanden',
  },
  authCarousel: {
    label: 'Was Kalvetra hinzufügt',
    slide: 'Folie {n}',
  },
  syncErrors: {
    title: 'Cloud-Synchronisierung fehlgeschlagen',
    network:
      'Kalvetra ist nicht erreichbar. Prüfen Sie die Internetverbindung; Brovika versucht es bei der nächsten Synchronisierung erneut.',
    token:
      'Kalvetra akzeptiert diese Verbindung nicht mehr. Verbinden Sie sich erneut mit einem neuen Verbindungsstring.',
    server:
      'Kalvetra hat mit einem Fehler geantwortet (HTTP {status}). Brovika versucht es bei der nächsten Synchronisierung erneut.',
    unreadable: 'Kalvetra hat eine Antwort gesendet, die Brovika nicht lesen kann.',
    reported:
      'Kalvetra hat gemeldet, dass die Anfrage fehlgeschlagen ist. Brovika versucht es bei der nächsten Synchronisierung erneut.',
    redirect:
      'Kalvetra hat die Anfrage an eine andere Adresse umgeleitet. Brovika folgt keinen Umleitungen; prüfen Sie den Host im Verbindungsstring.',
    notConnected: 'Brovika ist nicht mit Kalvetra verbunden.',
    storeRefused: 'Die Daten von Kalvetra konnten auf diesem Computer nicht gespeichert werden.',
  },
  tenantRecords: {
    skipped:
      '{n} Datensatz von Kalvetra konnte nicht gelesen werden und wird nicht angezeigt. | {n} Datensätze von Kalvetra konnten nicht gelesen werden und werden nicht angezeigt.',
  },
} satisfies typeof enGB
