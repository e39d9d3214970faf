// Dutch (Netherlands).
import help from './help/nl-NL.json'
import backups from './backups/nl-NL'
import analysis from './analysis/nl-NL'
import audit from './audit/nl-NL'
import hardware from './hardware/nl-NL'
import roastsTexts from './roasts/nl-NL'
import profilesTexts from './profiles/nl-NL'
import scheduleTexts from './schedule/nl-NL'
import scheduleScreen from './schedule/screen/nl-NL'
import preferences from './preferences/nl-NL'
import sync from './sync/nl-NL'
import inventoryTexts from './inventory/nl-NL'
import greenBeansTexts from './greenBeans/nl-NL'
import marketTexts from './market/nl-NL'
import cuppingForm from './cuppingForm/nl-NL'
import devSimulator from './live/nl-NL'
import roastEvents from './live/events/nl-NL'
import cockpit from './cockpit/nl-NL'
import waitingTexts from './waiting/nl-NL'
import liveScreen from './liveScreen/nl-NL'
import feedLost from './feedLost/nl-NL'
import numberCheck from './numberCheck/nl-NL'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/nl-NL'

const nlNL = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versie',
  },
  auth: {
    heading: 'Deze brander verbinden',
    subheading:
      'Plak de verbindingsreeks uit je Kalvetra-account om planning, voorraad en brandingen te synchroniseren.',
    connectionString: {
      label: 'Verbindingsreeks',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Waar vind ik deze?',
    connect: 'Verbinden met Kalvetra',
    useOffline: 'Offline gebruiken',
    problems: {
      empty: 'Plak de verbindingsreeks uit je Kalvetra-account om te verbinden.',
      scheme: 'Een verbindingsreeks begint met kalvetra://',
      token:
        'Na kalvetra:// komt het toegangstoken: kalvetra_ gevolgd door letters, cijfers, _ of -.',
      host: "Na het token komen {'@'} en de host van je branderij, zoals your-roastery.kalvetra.com.",
      path: 'Na de host mag alleen nog één / staan.',
    },
    errors: {
      invalid_uri:
        'Dat lijkt geen Kalvetra-verbindingsreeks. Hij moet beginnen met kalvetra://. Kopieer de uwe uit Kalvetra, Bedrijf, Instellingen, Brovika.',
      network_error:
        'Uw Kalvetra-account was niet bereikbaar. Controleer uw internet en of de host in de verbindingsreeks klopt, en probeer het opnieuw.',
      handshake_failed:
        'Kalvetra reageerde niet zoals verwacht. Maak een nieuwe verbindingsreeks in Bedrijf, Instellingen, Brovika en probeer het opnieuw.',
      token_revoked:
        'Kalvetra herkent deze verbinding niet. Mogelijk is ze ingetrokken. Maak een nieuwe in Bedrijf, Instellingen, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Brandregistratie voor Kalvetra',
    welcome: 'Welkom bij Kalvetra Brovika',
    intro:
      'Brovika staat naast je brander: het legt elke batch live vast en houdt je branderij synchroon met Kalvetra.',
    brovikaDoes: 'Brovika legt vast',
    brovikaDoesBody:
      'Live boon- en omgevingstemperatuur, stijgsnelheid (RoR) en brandgebeurtenissen, rechtstreeks van de machine, ook zonder internet.',
    kalvetraDoes: 'Kalvetra regelt de branderij',
    kalvetraDoesBody:
      'Planning, voorraad groene koffie, cuppings en het team, gedeeld door alle branders in je bedrijf.',
    features: [
      {
        title: 'Plan de dag',
        desc: 'Zie de batches van vandaag op volgorde en start elke branding vanuit de planning.',
      },
      {
        title: 'Cup wat je brandt',
        desc: 'Geef elke batch een score en bewaar de notities bij de brandcurve.',
      },
      {
        title: 'Ken je groene voorraad',
        desc: 'Elke batch boekt de groene koffie af van de juiste partij, zak voor zak.',
      },
      {
        title: 'Koop groene koffie',
        desc: 'Bekijk actuele aanbiedingen van groene koffie en plaats een bestelling zonder de app te verlaten.',
      },
      {
        title: 'Verkoop overschotten',
        desc: 'Bied groene koffie die je niet gaat branden aan op de marktplaats van Kalvetra.',
      },
      {
        title: 'Werk als team',
        desc: 'Branders, operators en managers zien dezelfde planning en dezelfde resultaten.',
      },
    ],
    ctaCloudHeadline: 'Nieuw bij Kalvetra?',
    ctaCloudBody:
      'Maak een Kalvetra-account aan voor je branderij en kom daarna terug met de verbindingsreeks ervan.',
    ctaCloudButton: 'Naar Kalvetra',
  },
  common: {
    save: 'Opslaan',
    cancel: 'Annuleren',
    close: 'Sluiten',
    delete: 'Verwijderen',
    back: 'Terug',
    pagination: {
      range: '{from}–{to} van {total}',
      prev: 'Vorige',
      next: 'Volgende',
    },
    filters: {
      clear: 'Filters wissen',
      noMatches: 'Geen resultaten voor deze filters',
    },
  },
  nav: {
    liveRoast: 'Live branden',
    schedule: 'Planning',
    roasts: 'Brandingen',
    inventory: 'Voorraad',
    greenBeans: 'Groene koffie',
    coffeeProfiles: 'Koffieprofielen',
    cuppings: 'Cuppings',
    buyGreen: 'Groene koffie kopen',
  },
  dev: {
    label: 'DEV',
    appMode: 'App-modus',
    modes: { auth: 'Aanmelden', app: 'App' },
    liveState: 'Live-status',
    liveStates: { idle: 'Wachten', active: 'Actief' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Schermafbeelding opgeslagen',
    failed: 'Kan de schermafbeelding niet opslaan',
    noChart: 'Geen grafiek om vast te leggen: open eerst het scherm Live branden',
    permissionNeeded: 'Toestemming voor ‘Schermopname’ is nodig om vast te leggen',
    reveal: 'Toon in map',
    allow: 'Schermopname toestaan',
  },
  update: {
    available: 'Update beschikbaar',
    download: 'Downloaden',
    installing: 'Update installeren',
    downloadingPct: 'Downloaden… {pct}%',
    preparing: 'Download voorbereiden…',
    failed:
      'De automatische update kon niet worden toegepast. Download in plaats daarvan de nieuwste versie.',
    versionLine: 'Kalvetra Brovika {version} is klaar om te installeren.',
    now: 'Nu bijwerken',
    checking: 'Zoeken naar updates…',
    upToDate: 'Brovika is up-to-date',
    checkFailedTitle: 'Kon niet zoeken naar updates',
    currentVersion: 'Je hebt de nieuwste versie, {version}.',
    checkFailed: 'Controleer je verbinding of download de nieuwste versie.',
  },
  beta: {
    chip: 'Bèta',
    title: 'Kalvetra Brovika is in bèta',
    body: 'Je kunt fouten tegenkomen terwijl we snel updates uitbrengen op weg naar de stabiele versie. Je brandingen en voorraad blijven veilig: alles wordt met de cloud gesynchroniseerd en offline werk wordt lokaal in de wachtrij gezet totdat het kan worden verzonden.',
    cta: 'Ik begrijp het',
  },
  damagedDb: {
    title: 'Het databasebestand is beschadigd',
    body: 'Een controle bij het starten vond schade in de lokale database. Er wordt niets opgeslagen totdat je een momentopname herstelt of kiest om door te gaan met het bestand zoals het is.',
    findings: 'Gevonden: {findings}',
    offer: 'Nieuwste momentopname van vóór deze start: {when}',
    safety: 'Het beschadigde bestand wordt vóór het herstellen als eigen momentopname bewaard.',
    noSnapshot: 'Er is geen momentopname van vóór deze start om te herstellen.',
    restore: 'Momentopname herstellen',
    goOn: 'Doorgaan met het beschadigde bestand',
    snapshotDamaged:
      'Ook die momentopname kon niet worden hersteld ({reason}); de eerstvolgende oudere wordt aangeboden.',
    restoreFailed: 'De momentopname kon niet worden hersteld: {reason}',
    goOnFailed: 'Doorgaan lukte niet: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Thema',
      themes: {
        auto: 'Automatisch',
        light: 'Licht',
        dark: 'Donker',
      },
      language: 'Taal',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Planning',
    subtitle: 'Geplande en lopende brandingen van vandaag',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Brandingen',
    subtitle: 'Archief van voltooide brandingen',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Voorraad',
    subtitle: 'Zakken groene koffie op voorraad',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Groene koffie',
    subtitle: 'Catalogus van groene koffiesoorten',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Koffieprofielen',
    subtitle: 'Opgeslagen brandprofielen voor een volgende keer',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cuppings',
    subtitle: 'Proefbeoordelingen van alle koffies',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Groene koffie kopen',
    subtitle: 'Live marktplaats voor groene koffie op Kalvetra',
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
} satisfies Catalogue

export default nlNL
