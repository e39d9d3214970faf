// The cloud sync texts: Dutch.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} in wachtrij',
    pending: '{n} item(s) wachten op synchronisatie.',
    failedRetrying: '{n} eerder mislukt; wordt opnieuw geprobeerd.',
    lastError: 'Laatste fout',
    clickForDetails: 'Klik voor details.',
  },
  syncDetails: {
    title: 'Wachtende synchronisatie',
    retryAll: 'Alles opnieuw proberen',
    empty: 'Niets in de wachtrij. Alles is gesynchroniseerd.',
    cols: {
      event: 'Gebeurtenis',
      age: 'Leeftijd',
      tries: 'Pogingen',
      lastError: 'Laatste fout',
      actions: 'Acties',
    },
    showing: '{from}–{to} van {total}',
    age: {
      seconds: '{n} s geleden',
      minutes: '{n} min geleden',
      hours: '{n} u geleden',
      days: '{n} d geleden',
    },
    capped: 'Maximum bereikt',
    retry: 'Opnieuw proberen',
    retryHint: 'Zet de pogingen van deze gebeurtenis terug en probeer opnieuw.',
    discard: 'Verwerpen',
    discardHint: 'Haal deze gebeurtenis uit de wachtrij zonder haar te versturen.',
    discardConfirmTitle: 'Deze gebeurtenis verwerpen?',
    discardConfirmBody:
      'De cloud ontvangt deze wijziging niet. De gegevens op dit apparaat blijven zoals ze zijn. Heeft Kalvetra de wijziging ook nodig, breng die dan daar aan, in je Kalvetra-account.',
    discardConfirmAction: 'Gebeurtenis verwerpen',
    types: {
      receive: 'Groene koffie ontvangen',
      beanUpsert: 'Item in de bonencatalogus',
      scheduleCreate: 'Branding plannen',
      scheduleWeighedOut: 'Als gewogen markeren',
      coffeeProfileUpsert: 'Profiel opslaan',
      cuppingUpsert: 'Cupping opslaan',
    },
  },
  reconcile: {
    title: 'Welkom bij Kalvetra',
    intro: 'Brovika heeft lokale gegevens op dit apparaat. Wat wilt u ermee doen?',
    sync: {
      title: 'Bestaande gegevens synchroniseren',
      body: 'Lokale wijzigingen naar Kalvetra sturen en de cloudcatalogus binnenhalen. Aanbevolen als u Brovika offline hebt gebruikt.',
    },
    overwrite: {
      title: 'Volledig overschrijven vanuit Kalvetra',
      body: 'Vervang de groene koffie en de brandplanning op dit apparaat door een verse kopie uit Kalvetra; brandingen, koffieprofielen en cuppings blijven. Gebruik dit als Kalvetra leidend is en de lokale gegevens verouderd zijn.',
      warning:
        'Dit kan niet ongedaan worden gemaakt. De groene koffie op dit apparaat (bonen, leveranciers, locaties, partijen en ontvangsten) en de brandplanning worden verwijderd, met hun wachtende gebeurtenissen. Brandingen, koffieprofielen en cuppings blijven bewaard, en hun wachtende gebeurtenissen worden nog steeds verzonden.',
      confirmBody:
        'We verwijderen de groene-koffiegegevens en de brandplanning die op dit apparaat zijn opgeslagen en vervangen ze door de versie uit Kalvetra.',
      confirm: 'Lokale gegevens overschrijven',
    },
    running: 'Bezig…',
    complete: {
      generic: 'Klaar.',
      allPushed: 'Alle {pushed} lokale gebeurtenissen zijn naar Kalvetra gestuurd.',
      somePushed:
        '{pushed} gebeurtenissen verstuurd, {failed} mislukt. Mislukte gebeurtenissen blijven in de wachtrij en worden automatisch opnieuw geprobeerd.',
      overwriteDone: 'Lokale gegevens gewist. Brovika is nu gelijk met Kalvetra.',
    },
    continue: 'Doorgaan',
  },
  finder: {
    title: 'Uw verbindingsreeks vinden',
    intro:
      'Brovika koppelt met uw Kalvetra-account via een verbindingsreeks. Die hebt u in een minuut:',
    step1Title: 'Meld u aan bij Kalvetra',
    step1Body: 'Open uw Kalvetra-account in de browser, op het adres dat uw branderij gebruikt.',
    step2Title: 'Open Bedrijf en dan Instellingen',
    step2Body: 'Kies in het hoofdmenu Bedrijf, dan Instellingen, en zoek de Brovika-kaart.',
    step3Title: 'Maak een verbindingsreeks',
    step3Body: 'Kies Genereren en geef deze brander een naam die u later herkent.',
    step4Title: 'Kopieer en plak hem hier',
    step4Body:
      'Kopieer de hele reeks, van kalvetra:// tot het einde, en plak hem in het veld op dit scherm.',
    gotIt: 'Begrepen',
  },
  authCarousel: {
    label: 'Wat Kalvetra toevoegt',
    slide: 'Dia {n}',
  },
  syncErrors: {
    title: 'Cloudsynchronisatie mislukt',
    network:
      'Kalvetra is niet bereikbaar. Controleer de internetverbinding; Brovika probeert het bij de volgende synchronisatie opnieuw.',
    token:
      'Kalvetra accepteert deze verbinding niet meer. Maak opnieuw verbinding met een nieuwe verbindingsreeks.',
    server:
      'Kalvetra antwoordde met een fout (HTTP {status}). Brovika probeert het bij de volgende synchronisatie opnieuw.',
    unreadable: 'Kalvetra stuurde een antwoord dat Brovika niet kan lezen.',
    reported:
      'Kalvetra meldde dat het verzoek is mislukt. Brovika probeert het bij de volgende synchronisatie opnieuw.',
    redirect:
      'Kalvetra stuurde het verzoek door naar een ander adres. Brovika volgt geen doorverwijzingen; controleer de host in de verbindingsreeks.',
    notConnected: 'Brovika is niet verbonden met Kalvetra.',
    storeRefused: 'De gegevens van Kalvetra konden niet op deze computer worden opgeslagen.',
  },
  tenantRecords: {
    skipped:
      '{n} record van Kalvetra kon niet worden gelezen en wordt niet getoond. | {n} records van Kalvetra konden niet worden gelezen en worden niet getoond.',
  },
} satisfies typeof enGB
