// The backup texts of Preferences' data section: German (Germany).
import type enGB from './en-GB'

export default {
  subtitle:
    'Lokale Sicherungen der Brovika-Datenbank. Die Kalvetra-Cloud ist die maßgebliche Quelle; diese Sicherungen schützen noch nicht synchronisierte Arbeit und helfen offline bei einer schnellen Wiederherstellung.',
  scheduleLabel: 'Automatische Sicherungen',
  scheduleHint:
    'Beim ersten Start jedes Tages oder jeder Woche eine Sicherung anlegen. Ältere automatische Sicherungen werden aussortiert.',
  scheduleOff: 'Aus',
  scheduleDaily: 'Täglich',
  scheduleWeekly: 'Wöchentlich',
  backupNow: 'Jetzt sichern',
  backupNowHint: 'Sofort eine Sicherung anlegen.',
  revealFolder: 'Ordner anzeigen',
  revealFailed: 'Der Ordner {folder} konnte nicht angezeigt werden: {reason}',
  listTitle: 'Sicherungen',
  emptyTitle: 'Noch keine Sicherungen',
  emptyHint: 'Sicherungen erscheinen hier, sobald die erste angelegt wurde.',
  cols: {
    when: 'Wann',
    type: 'Art',
    by: 'Von',
    size: 'Größe',
    osUser: 'Benutzer am Gerät',
    backup: 'Sicherungsdatei',
  },
  reasonManual: 'Manuell',
  reasonDaily: 'Täglich',
  reasonWeekly: 'Wöchentlich',
  reasonPreReset: 'Vor dem Zurücksetzen',
  reasonPreRestore: 'Vor der Wiederherstellung',
  restore: 'Wiederherstellen',
  resetLogTitle: 'Verlauf der Zurücksetzungen',
  dangerTitle: 'Gefahrenbereich',
  resetLabel: 'Auf Werkseinstellungen zurücksetzen',
  resetHint:
    'Alle lokalen Daten löschen und eine leere Datenbank anlegen. Vor dem Löschen wird automatisch eine Sicherung angelegt.',
  resetButton: 'Datenbank zurücksetzen',
  restoreTitle: 'Diese Sicherung wiederherstellen?',
  restoreSuccess:
    'Sicherung wiederhergestellt: Die Datenbank ist wieder auf dem Stand vom {when}. Der Stand vor der Wiederherstellung wurde zuvor gesichert.',
  restoreBody:
    'Die aktuelle Datenbank wird durch die gewählte Sicherung ersetzt. Vorher wird eine Sicherung des aktuellen Stands angelegt, sodass Sie dies rückgängig machen können.',
  resetTitle: 'Datenbank zurücksetzen?',
  resetWarn:
    'Damit werden alle lokalen Röstungen, Röstpläne, Profile, Cuppings und Lagerdaten gelöscht.',
  resetExplain:
    'Vor dem Löschen wird automatisch eine vollständige Sicherung angelegt, und das Löschen wird mit Ihrem Namen und der Uhrzeit protokolliert.',
  resetUnsynced:
    '{count} Änderung(en) wurden noch nicht mit der Cloud synchronisiert und gehen verloren.',
  resetForce: 'Trotzdem löschen, auch nicht synchronisierte Änderungen',
  resetType: 'Geben Sie {word} zur Bestätigung ein',
  resetSuccess: 'Fertig. {count} Tabelle(n) geleert und leer neu angelegt.',
  resetSecretsFailed:
    'Die lokalen Daten wurden gelöscht, ihre gespeicherten Geheimnisse (Cloud-Token, Gerätepasswörter) konnten aber nicht entfernt werden: {cause}',
  resetLogFailed:
    'Die lokalen Daten wurden gelöscht, der Vorgang konnte aber nicht ins Rücksetzprotokoll geschrieben werden: {cause}',
  resetReloadFailed:
    'Die lokalen Daten wurden gelöscht, die Ansichten konnten den geleerten Stand aber nicht laden: {cause}. Starten Sie das Programm neu, bevor Sie weiterarbeiten.',
} satisfies typeof enGB
