// The inventory texts: German (Germany).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Synchronisiere…',
    refresh: 'Aktualisieren',
    receive: 'Rohkaffee einbuchen',
    retry: 'Erneut versuchen',
    syncFailed: 'Cloud-Synchronisierung fehlgeschlagen',
    offline: {
      title: 'Offline-Betrieb',
      body: 'Verbinden Sie sich mit Kalvetra, um Ihren Rohkaffeebestand zu laden. Sie können Säcke weiterhin lokal einbuchen; sie werden synchronisiert, sobald Sie verbunden sind.',
    },
    filters: {
      search: 'Kaffee, Lieferant, Partie suchen…',
      country: 'Land',
      process: 'Aufbereitung',
      supplier: 'Lieferant',
      location: 'Lagerort',
    },
    cols: {
      bean: 'Kaffee',
      country: 'Land',
      process: 'Aufbereitung',
      supplier: 'Lieferant',
      lot: 'Partie',
      location: 'Lagerort',
      onHand: 'Bestand',
      status: 'Status',
    },
    pendingSync: 'Synchronisierung ausstehend',
    synced: 'Synchronisiert',
    discard: 'Verwerfen',
    discardTooltip:
      'Diese Partie entfernen. Nur für Partien möglich, die noch nicht synchronisiert wurden.',
    empty: 'Kein Rohkaffee auf Lager. Buche einen Sack ein, um zu beginnen.',
    discardConfirmTitle: 'Diese Partie verwerfen?',
    discardConfirmBody:
      'Diese Partie wurde noch nicht mit Kalvetra synchronisiert. Beim Verwerfen werden die lokale Zeile und das wartende Synchronisierungsereignis entfernt. Es verlassen keine Daten Ihr Gerät.',
    discardConfirmAction: 'Partie verwerfen',
  },
  dialogs: {
    receiveGreens: {
      title: 'Rohkaffee einbuchen',
      offlineNote:
        'Sie sind offline. Wir speichern dies lokal und übertragen es an Kalvetra, sobald Sie wieder verbunden sind.',
      bean: 'Kaffee',
      untitledBean: 'Unbenannter Kaffee',
      pendingSync: 'Synchronisierung ausstehend',
      weight: 'Gewicht',
      received: 'Eingegangen',
      location: 'Lagerort',
      locationPlaceholder: 'Lagerort wählen',
      locationsManagedInCloud:
        'Lagerorte werden in Kalvetra Cloud verwaltet. Lege sie dort an, um sie hier zu sehen.',
      lotNumber: 'Partienummer',
      lotNumberPlaceholder: 'Optionale Partiereferenz',
      notes: 'Notizen',
      receive: 'Einbuchen',
    },
    inventoryLot: {
      lot: 'Partie',
      bean: 'Kaffee',
      supplier: 'Lieferant',
      onHand: 'Bestand',
      received: 'Eingegangen',
      editDetails: 'Details bearbeiten',
      lotNumber: 'Partienummer',
      location: 'Lagerort',
      locationPlaceholder: 'Lagerort wählen',
      notes: 'Notizen',
      save: 'Änderungen speichern',
      actions: 'Aktionen',
      writeoff: 'Gewicht abschreiben',
      delete: 'Partie löschen',
      writeoffBlurb:
        'Ziehe einen Teil des Gewichts dieser Partie ab, etwa bei Verderb, Proben oder wenn der Sack aus einem anderen Grund nicht mehr im Bestand ist. Aktueller Bestand: {onHand} kg.',
      writeoffAmount: 'Abzuschreibende Menge',
      writeoffExceeds: 'Sie können nicht mehr als den aktuellen Bestand ({onHand} kg) abschreiben.',
      reason: 'Grund',
      reasonPlaceholder: 'Verderb, Probe, verschüttet…',
      writeoffAction: 'Abschreiben',
      deleteConfirmTitle: 'Diese Partie löschen?',
      deleteConfirmBody:
        'Die Partie wird lokal aus dem Bestand entfernt, und ein Löschereignis wird an Kalvetra übertragen, sobald Sie wieder verbunden sind. In Brovika lässt sich das nicht rückgängig machen.',
      deleteConfirmAction: 'Partie löschen',
    },
    suppliers: {
      create: {
        title: 'Lieferant hinzufügen',
        intro:
          'Lieferanten werden mit Kalvetra synchronisiert, damit Sie sie beim Anlegen neuer Kaffees auswählen können. Funktioniert offline — wird bei erneuter Verbindung in die Cloud übertragen.',
        name: 'Ansprechpartner',
        namePlaceholder: 'Anna Schmidt',
        companyName: 'Firma',
        companyNamePlaceholder: 'Grüntal Import GmbH',
        email: 'E-Mail',
        phone: 'Telefon',
        country: 'Land',
        city: 'Stadt',
        website: 'Website',
        notes: 'Notizen',
        submit: 'Lieferant hinzufügen',
      },
    },
  },
} satisfies typeof enGB
