// The backup texts of Preferences' data section: Dutch.
import type enGB from './en-GB'

export default {
  subtitle:
    'Lokale momentopnamen van de Brovika-database. De Kalvetra-cloud is leidend; deze kopieën beschermen werk dat nog niet gesynchroniseerd is en helpen u offline snel te herstellen.',
  scheduleLabel: 'Automatische back-ups',
  scheduleHint:
    'Bij de eerste start van elke dag of week een momentopname maken. Oudere automatische momentopnamen worden doorgeschoven.',
  scheduleOff: 'Uit',
  scheduleDaily: 'Dagelijks',
  scheduleWeekly: 'Wekelijks',
  backupNow: 'Nu back-up maken',
  backupNowHint: 'Direct een momentopname maken.',
  revealFolder: 'Map tonen',
  revealFailed: 'Kan de map {folder} niet tonen: {reason}',
  listTitle: 'Back-ups',
  emptyTitle: 'Nog geen back-ups',
  emptyHint: 'Momentopnamen verschijnen hier zodra de eerste is gemaakt.',
  cols: {
    when: 'Wanneer',
    type: 'Soort',
    by: 'Door',
    size: 'Grootte',
    osUser: 'Gebruiker op apparaat',
    backup: 'Back-upbestand',
  },
  reasonManual: 'Handmatig',
  reasonDaily: 'Dagelijks',
  reasonWeekly: 'Wekelijks',
  reasonPreReset: 'Vóór reset',
  reasonPreRestore: 'Vóór herstel',
  restore: 'Herstellen',
  resetLogTitle: 'Resetgeschiedenis',
  dangerTitle: 'Gevarenzone',
  resetLabel: 'Fabrieksinstellingen herstellen',
  resetHint:
    'Alle lokale gegevens wissen en een lege database aanmaken. Vóór het wissen wordt automatisch een back-up gemaakt.',
  resetButton: 'Database resetten',
  restoreTitle: 'Deze back-up herstellen?',
  restoreSuccess:
    'Back-up hersteld: de database is zoals op {when}. De toestand van vóór het herstel is eerst geback-upt.',
  restoreBody:
    'De huidige database wordt vervangen door de gekozen momentopname. Eerst wordt een veiligheidsback-up van de huidige staat gemaakt, zodat u dit ongedaan kunt maken.',
  resetTitle: 'De database resetten?',
  resetWarn:
    'Hiermee worden alle lokale brandingen, planningen, profielen, cuppings en voorraadgegevens gewist.',
  resetExplain:
    'Vóór het wissen wordt automatisch een volledige back-up gemaakt, en het wissen wordt vastgelegd met uw naam en het tijdstip.',
  resetUnsynced:
    '{count} wijziging(en) zijn nog niet met de cloud gesynchroniseerd en gaan verloren.',
  resetForce: 'Toch wissen, ook niet-gesynchroniseerde wijzigingen',
  resetType: 'Typ {word} om te bevestigen',
  resetSuccess: 'Klaar. {count} tabel(len) geleegd en leeg opnieuw aangemaakt.',
  resetSecretsFailed:
    'De lokale gegevens zijn gewist, maar de opgeslagen geheimen (cloudtoken, apparaatwachtwoorden) konden niet worden verwijderd: {cause}',
  resetLogFailed:
    'De lokale gegevens zijn gewist, maar het wissen kon niet in het resetlogboek worden geschreven: {cause}',
  resetReloadFailed:
    'De lokale gegevens zijn gewist, maar de schermen konden de lege gegevens niet laden: {cause}. Start het programma opnieuw voordat u verdergaat.',
} satisfies typeof enGB
