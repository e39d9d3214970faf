// Estonian.
import help from './help/et-EE.json'
import backups from './backups/et-EE'
import analysis from './analysis/et-EE'
import audit from './audit/et-EE'
import hardware from './hardware/et-EE'
import roastsTexts from './roasts/et-EE'
import profilesTexts from './profiles/et-EE'
import scheduleTexts from './schedule/et-EE'
import scheduleScreen from './schedule/screen/et-EE'
import preferences from './preferences/et-EE'
import sync from './sync/et-EE'
import inventoryTexts from './inventory/et-EE'
import greenBeansTexts from './greenBeans/et-EE'
import marketTexts from './market/et-EE'
import cuppingForm from './cuppingForm/et-EE'
import devSimulator from './live/et-EE'
import roastEvents from './live/events/et-EE'
import cockpit from './cockpit/et-EE'
import waitingTexts from './waiting/et-EE'
import liveScreen from './liveScreen/et-EE'
import feedLost from './feedLost/et-EE'
import numberCheck from './numberCheck/et-EE'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/et-EE'

const etEE = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versioon',
  },
  auth: {
    heading: 'Ühenda see röster',
    subheading:
      'Kleebi oma Kalvetra konto ühendusstring, et ajakavad, laoseis ja röstimised sünkroonitaks.',
    connectionString: {
      label: 'Ühendusstring',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Kust ma selle leian?',
    connect: 'Ühenda Kalvetraga',
    useOffline: 'Kasuta võrguühenduseta',
    problems: {
      empty: 'Ühendamiseks kleepige oma Kalvetra konto ühendusstring.',
      scheme: 'Ühendusstring algab kujul kalvetra://',
      token:
        'Pärast kalvetra:// tuleb juurdepääsuluba: kalvetra_ ja seejärel tähed, numbrid, _ või -.',
      host: "Pärast luba tuleb {'@'} ja teie röstimiskoja host, näiteks your-roastery.kalvetra.com.",
      path: 'Hosti järel võib olla ainult üks /.',
    },
    errors: {
      invalid_uri:
        'See ei paista olevat Kalvetra ühendusstring. See peaks algama kalvetra://. Kopeeri enda oma Kalvetrast: Tegevused, Seadistus, Brovika.',
      network_error:
        'Sinu Kalvetra kontoga ei õnnestunud ühendust saada. Kontrolli internetiühendust ja et ühendusstringi host on õige, seejärel proovi uuesti.',
      handshake_failed:
        'Kalvetra ei vastanud ootuspäraselt. Loo jaotises Tegevused, Seadistus, Brovika uus ühendusstring ja proovi uuesti.',
      token_revoked:
        'Kalvetra ei tunne seda ühendust ära. See võib olla tühistatud. Loo uus jaotises Tegevused, Seadistus, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Röstimiste salvestamine Kalvetra jaoks',
    welcome: 'Tere tulemast Kalvetra Brovikasse',
    intro:
      'Brovika töötab sinu rösteri kõrval: see salvestab iga partii reaalajas ja hoiab sinu röstikoja Kalvetraga sünkroonis.',
    brovikaDoes: 'Brovika salvestab',
    brovikaDoesBody:
      'Oa- ja keskkonnatemperatuur, tõusukiirus (RoR) ja röstimise sündmused reaalajas otse masinast – ka ilma internetita.',
    kalvetraDoes: 'Kalvetra juhib röstikoda',
    kalvetraDoesBody:
      'Ajakavad, toorkohvi laoseis, degusteerimised ja meeskond – ühised kõigile sinu tootmise rösteritele.',
    features: [
      {
        title: 'Planeeri päev',
        desc: 'Vaata tänaseid partiisid järjekorras ja alusta iga röstimist ajakavast.',
      },
      {
        title: 'Degusteeri, mida röstid',
        desc: 'Hinda iga partiid ja hoia märkmed tema röstimiskõvera kõrval.',
      },
      {
        title: 'Tunne oma toorkohvivaru',
        desc: 'Iga röstimine arvestab toorkohvi maha õigest partiist, kott koti haaval.',
      },
      {
        title: 'Osta toorkohvi',
        desc: 'Sirvi toorkohvi pakkumisi reaalajas ja saada tellimus rakendusest lahkumata.',
      },
      {
        title: 'Müü üleliigsed partiid',
        desc: 'Pane toorkohv, mida sa ei rösti, Kalvetra turuplatsile müüki.',
      },
      {
        title: 'Tööta meeskonnana',
        desc: 'Röstijad, operaatorid ja juhid näevad sama plaani ja samu tulemusi.',
      },
    ],
    ctaCloudHeadline: 'Kalvetra konto puudub?',
    ctaCloudBody: 'Loo oma röstikojale Kalvetra konto ja tule siis selle ühendusstringiga tagasi.',
    ctaCloudButton: 'Ava Kalvetra',
  },
  common: {
    save: 'Salvesta',
    cancel: 'Tühista',
    close: 'Sulge',
    delete: 'Kustuta',
    back: 'Tagasi',
    pagination: {
      range: '{from}–{to} / {total}',
      prev: 'Eelmine',
      next: 'Järgmine',
    },
    filters: {
      clear: 'Tühjenda filtrid',
      noMatches: 'Nende filtritega vasteid ei leitud',
    },
  },
  nav: {
    liveRoast: 'Reaalajas röst',
    schedule: 'Ajakava',
    roasts: 'Röstimised',
    inventory: 'Laoseis',
    greenBeans: 'Toorkohv',
    coffeeProfiles: 'Kohviprofiilid',
    cuppings: 'Degusteerimised',
    buyGreen: 'Osta toorkohvi',
  },
  dev: {
    label: 'DEV',
    appMode: 'Rakenduse režiim',
    modes: { auth: 'Sisselogimine', app: 'Rakendus' },
    liveState: 'Reaalaja olek',
    liveStates: { idle: 'Ootel', active: 'Käib' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Kuvatõmmis salvestatud',
    failed: 'Kuvatõmmist ei õnnestunud salvestada',
    noChart: 'Pole graafikut, mida jäädvustada – ava kõigepealt reaalajas röstimise vaade',
    permissionNeeded: 'Jäädvustamiseks on vaja ekraanisalvestuse luba',
    reveal: 'Näita kaustas',
    allow: 'Luba ekraanisalvestus',
  },
  update: {
    available: 'Uuendus saadaval',
    download: 'Laadi alla',
    installing: 'Uuenduse paigaldamine',
    downloadingPct: 'Allalaadimine… {pct}%',
    preparing: 'Allalaadimise ettevalmistamine…',
    failed:
      'Automaatset uuendust ei õnnestunud rakendada. Laadige selle asemel alla uusim versioon.',
    versionLine: 'Kalvetra Brovika {version} on paigaldamiseks valmis.',
    now: 'Uuenda kohe',
    checking: 'Uuenduste otsimine…',
    upToDate: 'Brovika on ajakohane',
    checkFailedTitle: 'Uuendusi ei õnnestunud kontrollida',
    currentVersion: 'Teil on uusim versioon, {version}.',
    checkFailed: 'Kontrollige ühendust või laadige alla uusim versioon.',
  },
  beta: {
    chip: 'Beeta',
    title: 'Kalvetra Brovika on beetaversioon',
    body: 'Võite kohata vigu, kuni me stabiilse versiooni poole liikudes kiiresti uuendusi välja anname. Teie röstimised ja laoseis on turvalised: kõik sünkroonitakse pilve ning võrguühenduseta töö ootab kohalikus järjekorras, kuni selle saab saata.',
    cta: 'Sain aru',
  },
  damagedDb: {
    title: 'Andmebaasi fail on kahjustatud',
    body: 'Käivitamisel tehtud kontroll leidis kohalikust andmebaasist kahjustusi. Midagi ei salvestata enne, kui taastad hetktõmmise või valid jätkata faili praeguse seisuga.',
    findings: 'Leitud: {findings}',
    offer: 'Uusim hetktõmmis enne seda käivitust: {when}',
    safety: 'Kahjustatud fail säilitatakse enne taastamist eraldi hetktõmmisena.',
    noSnapshot: 'Enne seda käivitust tehtud hetktõmmist, mida taastada, ei ole.',
    restore: 'Taasta hetktõmmis',
    goOn: 'Jätka kahjustatud failiga',
    snapshotDamaged:
      'Ka seda hetktõmmist ei õnnestunud taastada ({reason}); pakutakse järgmist vanemat.',
    restoreFailed: 'Hetktõmmist ei õnnestunud taastada: {reason}',
    goOnFailed: 'Jätkata ei õnnestunud: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Teema',
      themes: {
        auto: 'Automaatne',
        light: 'Hele',
        dark: 'Tume',
      },
      language: 'Keel',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Ajakava',
    subtitle: 'Tänased planeeritud ja käimasolevad röstimised',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Röstimised',
    subtitle: 'Lõpetatud röstimiste arhiiv',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Laoseis',
    subtitle: 'Laos olevad toorkohvikotid',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Toorkohv',
    subtitle: 'Kohvisortide kataloog',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Kohviprofiilid',
    subtitle: 'Salvestatud röstimismallid järgmiseks korraks',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Degusteerimised',
    subtitle: 'Kõigi kohvide maitsehinnangud',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Osta toorkohvi',
    subtitle: 'Kalvetra toorkohvi turuplats reaalajas',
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

export default etEE
