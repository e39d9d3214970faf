// The marketplace texts: German (Germany).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Verkaufen',
    sellTooltip: 'Diese Partie auf dem Kalvetra-Marktplatz anbieten.',
    connectPrompt:
      'Verkaufsangebote laufen über Kalvetra. Verbinden Sie Brovika mit Ihrem Kalvetra-Konto, um diese Partie zu veröffentlichen.',
    offlinePrompt:
      'Sie arbeiten offline. Verbinden Sie sich wieder mit Kalvetra, um diese Partie anzubieten.',
    connect: 'Mit Kalvetra verbinden',
    reconnect: 'Erneut verbinden',
    lot: 'Partie',
    onHand: 'im Bestand',
    lotNotSynced:
      'Diese Partie ist noch nicht bei Kalvetra angekommen. Sie muss synchronisiert sein, bevor Sie sie auf dem Marktplatz anbieten können. Behalten Sie die Anzeige „Synchronisierung ausstehend“ in der Kopfzeile im Blick – sobald sie verschwindet, kommen Sie zurück und bieten Sie die Partie an.',
    success: 'Ihre Partie ist jetzt auf dem Kalvetra-Marktplatz gelistet. Käufer sehen sie sofort.',
    weight: 'Gewicht',
    pricePerKg: 'Preis pro kg',
    exceeds: 'Sie können höchstens {onHand} kg aus dieser Partie anbieten.',
    availableFrom: 'Verfügbar ab',
    availableFromHint:
      'Leer lassen für Spotware (sofort verfügbar). Wählen Sie ein künftiges Datum für schwimmende Ware oder ein Terminangebot.',
    clearDate: 'Datum entfernen',
    notes: 'Hinweise für Käufer',
    notesPlaceholder: 'Optional. Cupping-Notizen, Verpackung, Versandoptionen usw.',
    submit: 'Zum Verkauf anbieten',
  },
  inMarket: {
    title: 'Auf dem Marktplatz angeboten',
    refresh: 'Aktualisieren',
    error: 'Ihre Angebote konnten nicht geladen werden. Versuchen Sie es erneut.',
    offlineHint:
      'Verbinden Sie sich wieder mit Kalvetra, um Ihre aktiven Marktplatzangebote zu sehen.',
    cols: {
      bean: 'Kaffee',
      available: 'Verfügbar',
      price: 'Preis',
      shipsFrom: 'Versand ab',
      sold: 'Verkauft',
    },
    availableNow: 'Sofort verfügbar',
    withdraw: 'Zurückziehen',
    withdrawTooltip:
      'Dieses Angebot vom Marktplatz nehmen. Das Gewicht geht zurück in Ihren Bestand.',
  },
  buyGreen: {
    filters: {
      search: 'Kaffee, Herkunft, Produzent suchen…',
      allOrigins: 'Alle Herkünfte',
      allProcesses: 'Alle Aufbereitungen',
      allShipFrom: 'Alle Versandländer',
    },
    loading: 'Wird geladen…',
    refresh: 'Aktualisieren',
    notPairedHint:
      'Stöbern ist kostenlos. Koppeln Sie Brovika mit Kalvetra, um eine Partie zu beschaffen.',
    error: 'Angebote konnten nicht geladen werden. Versuchen Sie es gleich noch einmal.',
    cols: {
      coffee: 'Kaffee',
      origin: 'Herkunft',
      process: 'Aufbereitung',
      sca: 'SCA',
      available: 'Verfügbar',
      price: 'Preis',
    },
    procureAction: 'Beschaffen',
    empty:
      'Derzeit passen keine Angebote zu Ihren Filtern. Schauen Sie später wieder vorbei oder erweitern Sie die Suche in Kalvetra.',
    emptyNotPaired:
      'Verbinden Sie Brovika mit einem Kalvetra-Konto, um aktuelle Angebote auf dem Marktplatz zu sehen.',
    procure: {
      connectPrompt:
        'Eine Beschaffung sendet über Kalvetra eine Bestellung an den Verkäufer. Verbinden Sie Brovika zuerst mit Ihrem Kalvetra-Konto.',
      offlinePrompt:
        'Sie arbeiten offline. Verbinden Sie sich wieder mit Kalvetra, um diese Bestellung aufzugeben.',
      connect: 'Mit Kalvetra verbinden',
      reconnect: 'Erneut verbinden',
      available: 'Verfügbar',
      price: 'Preis',
      success:
        'Bestellung an Kalvetra gesendet. Der Verkäufer bestätigt die Versanddetails von seiner Seite.',
      amount: 'Kaufmenge',
      exceeds: 'In dieser Partie sind nur {kg} kg verfügbar.',
      estimatedTotal: 'Geschätzter Gesamtbetrag',
      notes: 'Hinweise für den Verkäufer',
      notesPlaceholder:
        'Optional. Alles, was der Verkäufer zu Lieferung, Verpackung oder Mustern wissen sollte.',
      submit: 'Bestellung aufgeben',
    },
  },
} satisfies typeof enGB
