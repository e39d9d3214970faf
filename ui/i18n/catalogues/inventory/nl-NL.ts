// The inventory texts: Dutch.
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Synchroniseren…',
    refresh: 'Vernieuwen',
    receive: 'Groene koffie ontvangen',
    retry: 'Opnieuw proberen',
    syncFailed: 'Cloudsynchronisatie mislukt',
    offline: {
      title: 'Offline werken',
      body: 'Maak verbinding met Kalvetra om je voorraad groene koffie binnen te halen. Je kunt zakken nog steeds lokaal ontvangen; ze worden gesynchroniseerd zodra je verbinding hebt.',
    },
    filters: {
      search: 'Zoek koffie, leverancier, partij…',
      country: 'Land',
      process: 'Verwerking',
      supplier: 'Leverancier',
      location: 'Locatie',
    },
    cols: {
      bean: 'Koffie',
      country: 'Land',
      process: 'Verwerking',
      supplier: 'Leverancier',
      lot: 'Partij',
      location: 'Locatie',
      onHand: 'Op voorraad',
      status: 'Status',
    },
    pendingSync: 'Synchronisatie in behandeling',
    synced: 'Gesynchroniseerd',
    discard: 'Verwijderen',
    discardTooltip:
      'Deze partij verwijderen. Alleen mogelijk voor partijen die nog niet zijn gesynchroniseerd.',
    empty: 'Geen groene koffie op voorraad. Ontvang een zak om te beginnen.',
    discardConfirmTitle: 'Deze partij verwijderen?',
    discardConfirmBody:
      'Deze partij is nog niet met Kalvetra gesynchroniseerd. Verwijderen haalt de lokale rij en de wachtende synchronisatiegebeurtenis weg. Er verlaten geen gegevens je apparaat.',
    discardConfirmAction: 'Partij verwijderen',
  },
  dialogs: {
    receiveGreens: {
      title: 'Groene koffie ontvangen',
      offlineNote:
        'Je bent offline. We slaan dit lokaal op en sturen het naar Kalvetra zodra je weer verbinding hebt.',
      bean: 'Koffie',
      untitledBean: 'Naamloze koffie',
      pendingSync: 'synchronisatie in behandeling',
      weight: 'Gewicht',
      received: 'Ontvangen',
      location: 'Magazijnlocatie',
      locationPlaceholder: 'Kies een magazijnlocatie',
      locationsManagedInCloud:
        'Magazijnlocaties worden beheerd in Kalvetra Cloud. Voeg ze daar toe om ze hier te zien.',
      lotNumber: 'Partijnummer',
      lotNumberPlaceholder: 'Optionele partijreferentie',
      notes: 'Notities',
      receive: 'Ontvangen',
    },
    inventoryLot: {
      lot: 'Partij',
      bean: 'Koffie',
      supplier: 'Leverancier',
      onHand: 'Op voorraad',
      received: 'Ontvangen',
      editDetails: 'Details bewerken',
      lotNumber: 'Partijnummer',
      location: 'Magazijnlocatie',
      locationPlaceholder: 'Kies een locatie',
      notes: 'Notities',
      save: 'Wijzigingen opslaan',
      actions: 'Acties',
      writeoff: 'Gewicht afboeken',
      delete: 'Partij verwijderen',
      writeoffBlurb:
        'Trek een deel van het gewicht van deze partij af, bij bederf, monsters of een andere reden waarom de zak niet meer op voorraad is. Huidig saldo: {onHand} kg.',
      writeoffAmount: 'Hoeveel afboeken',
      writeoffExceeds: 'Je kunt niet meer afboeken dan het huidige saldo ({onHand} kg).',
      reason: 'Reden',
      reasonPlaceholder: 'Bederf, monster, gemorst…',
      writeoffAction: 'Afboeken',
      deleteConfirmTitle: 'Deze partij verwijderen?',
      deleteConfirmBody:
        'De partij wordt lokaal uit de voorraad verwijderd en er wordt een verwijdergebeurtenis naar Kalvetra gestuurd zodra je weer verbinding hebt. Dit kun je in Brovika niet ongedaan maken.',
      deleteConfirmAction: 'Partij verwijderen',
    },
    suppliers: {
      create: {
        title: 'Leverancier toevoegen',
        intro:
          'Leveranciers worden met Kalvetra gesynchroniseerd, zodat je ze kunt kiezen bij het toevoegen van nieuwe koffies. Werkt offline — wordt naar de cloud gestuurd zodra je weer verbinding hebt.',
        name: 'Naam contactpersoon',
        namePlaceholder: 'Eva de Vries',
        companyName: 'Bedrijf',
        companyNamePlaceholder: 'Groene Vallei Import',
        email: 'E-mail',
        phone: 'Telefoon',
        country: 'Land',
        city: 'Plaats',
        website: 'Website',
        notes: 'Notities',
        submit: 'Leverancier toevoegen',
      },
    },
  },
} satisfies typeof enGB
