// Slovenian. Kalvetra and Brovika stay undeclined, so the sentences name them with a noun
// ("storitev Kalvetra", "aplikacija") where Slovenian would otherwise decline them.
import help from './help/sl-SI.json'
import backups from './backups/sl-SI'
import analysis from './analysis/sl-SI'
import audit from './audit/sl-SI'
import hardware from './hardware/sl-SI'
import roastsTexts from './roasts/sl-SI'
import profilesTexts from './profiles/sl-SI'
import scheduleTexts from './schedule/sl-SI'
import scheduleScreen from './schedule/screen/sl-SI'
import preferences from './preferences/sl-SI'
import sync from './sync/sl-SI'
import inventoryTexts from './inventory/sl-SI'
import greenBeansTexts from './greenBeans/sl-SI'
import marketTexts from './market/sl-SI'
import cuppingForm from './cuppingForm/sl-SI'
import devSimulator from './live/sl-SI'
import roastEvents from './live/events/sl-SI'
import cockpit from './cockpit/sl-SI'
import waitingTexts from './waiting/sl-SI'
import liveScreen from './liveScreen/sl-SI'
import feedLost from './feedLost/sl-SI'
import numberCheck from './numberCheck/sl-SI'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/sl-SI'

const slSI = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Različica',
  },
  auth: {
    heading: 'Povežite ta pražilnik',
    subheading:
      'Prilepite povezovalni niz iz svojega računa Kalvetra, da se urniki, zaloge in praženja sinhronizirajo.',
    connectionString: {
      label: 'Povezovalni niz',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Kje ga najdem?',
    connect: 'Poveži s storitvijo Kalvetra',
    useOffline: 'Uporabljaj brez povezave',
    problems: {
      empty: 'Za povezavo prilepite povezovalni niz iz svojega računa Kalvetra.',
      scheme: 'Povezovalni niz se začne s kalvetra://',
      token: 'Za kalvetra:// sledi dostopni žeton: kalvetra_ in nato črke, števke, _ ali -.',
      host: "Za žetonom sledita {'@'} in gostitelj vaše pražarne, na primer your-roastery.kalvetra.com.",
      path: 'Za gostiteljem sme biti le še en sam /.',
    },
    errors: {
      invalid_uri:
        'To ni videti kot povezovalni niz Kalvetra. Začeti se mora s kalvetra://. Kopirajte svojega iz Kalvetre: Delovanje, Nastavitev, Brovika.',
      network_error:
        'Vašega računa Kalvetra ni bilo mogoče doseči. Preverite internetno povezavo in ali je gostitelj v povezovalnem nizu pravilen, nato poskusite znova.',
      handshake_failed:
        'Kalvetra se ni odzvala, kot je bilo pričakovano. Ustvarite nov povezovalni niz v razdelku Delovanje, Nastavitev, Brovika in poskusite znova.',
      token_revoked:
        'Kalvetra te povezave ne prepozna. Morda je bila preklicana. Ustvarite novo v razdelku Delovanje, Nastavitev, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Beleženje praženja za storitev Kalvetra',
    welcome: 'Dobrodošli v aplikaciji Kalvetra Brovika',
    intro:
      'Brovika dela ob vašem pražilniku: vsako šaržo beleži v živo in vašo pražarno ohranja usklajeno s storitvijo Kalvetra.',
    brovikaDoes: 'Brovika beleži',
    brovikaDoesBody:
      'Temperatura zrn in okolice, hitrost naraščanja (RoR) in dogodki praženja v živo, neposredno iz stroja – tudi brez interneta.',
    kalvetraDoes: 'Kalvetra vodi pražarno',
    kalvetraDoesBody:
      'Urniki, zaloge zelene kave, degustacije in ekipa – skupno za vse pražilnike v vašem obratu.',
    features: [
      {
        title: 'Načrtujte dan',
        desc: 'Oglejte si današnje šarže po vrsti in vsako praženje začnite iz urnika.',
      },
      {
        title: 'Degustirajte, kar pražite',
        desc: 'Ocenite vsako šaržo in imejte zapiske ob njeni krivulji praženja.',
      },
      {
        title: 'Poznajte zaloge zelene kave',
        desc: 'Vsako praženje odšteje zeleno kavo iz prave serije, vrečo za vrečo.',
      },
      {
        title: 'Kupujte zeleno kavo',
        desc: 'Brskajte po aktualnih ponudbah zelene kave in oddajte naročilo, ne da bi zapustili aplikacijo.',
      },
      {
        title: 'Prodajte presežne serije',
        desc: 'Zeleno kavo, ki je ne boste pražili, ponudite na tržnici Kalvetra.',
      },
      {
        title: 'Delajte kot ekipa',
        desc: 'Pražilci, operaterji in vodje vidijo isti načrt in iste rezultate.',
      },
    ],
    ctaCloudHeadline: 'Še nimate računa Kalvetra?',
    ctaCloudBody:
      'Ustvarite račun Kalvetra za svojo pražarno, nato se vrnite z njegovim povezovalnim nizom.',
    ctaCloudButton: 'Obišči spletno mesto Kalvetra',
  },
  common: {
    save: 'Shrani',
    cancel: 'Prekliči',
    close: 'Zapri',
    delete: 'Izbriši',
    back: 'Nazaj',
    pagination: {
      range: '{from}–{to} od {total}',
      prev: 'Prejšnja',
      next: 'Naslednja',
    },
    filters: {
      clear: 'Počisti filtre',
      noMatches: 'Za te filtre ni zadetkov',
    },
  },
  nav: {
    liveRoast: 'Praženje v živo',
    schedule: 'Urnik',
    roasts: 'Praženja',
    inventory: 'Zaloge',
    greenBeans: 'Zelena kava',
    coffeeProfiles: 'Profili kave',
    cuppings: 'Degustacije',
    buyGreen: 'Nakup zelene kave',
  },
  dev: {
    label: 'DEV',
    appMode: 'Način aplikacije',
    modes: { auth: 'Prijava', app: 'Aplikacija' },
    liveState: 'Stanje v živo',
    liveStates: { idle: 'Čaka', active: 'Poteka' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Posnetek zaslona je shranjen',
    failed: 'Posnetka zaslona ni bilo mogoče shraniti',
    noChart: 'Ni grafa za zajem – najprej odprite pogled praženja v živo',
    permissionNeeded: 'Za zajem je potrebno dovoljenje za snemanje zaslona',
    reveal: 'Pokaži v mapi',
    allow: 'Dovoli snemanje zaslona',
  },
  update: {
    available: 'Na voljo je posodobitev',
    download: 'Prenesi',
    installing: 'Nameščanje posodobitve',
    downloadingPct: 'Prenašanje… {pct} %',
    preparing: 'Pripravljanje prenosa…',
    failed:
      'Samodejne posodobitve ni bilo mogoče uveljaviti. Namesto tega prenesite najnovejšo različico.',
    versionLine: 'Kalvetra Brovika {version} je pripravljena za namestitev.',
    now: 'Posodobi zdaj',
    checking: 'Iskanje posodobitev…',
    upToDate: 'Brovika je posodobljena',
    checkFailedTitle: 'Posodobitev ni bilo mogoče preveriti',
    currentVersion: 'Imate najnovejšo različico, {version}.',
    checkFailed: 'Preverite povezavo ali prenesite najnovejšo različico.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika je v beta različici',
    body: 'Morda boste naleteli na napake, medtem ko na poti do stabilne različice hitro izdajamo posodobitve. Vaša praženja in zaloga so varni: vse se sinhronizira z oblakom, delo brez povezave pa čaka v lokalni čakalni vrsti, dokler ga ni mogoče poslati.',
    cta: 'Razumem',
  },
  damagedDb: {
    title: 'Datoteka zbirke podatkov je poškodovana',
    body: 'Preverjanje ob zagonu je v lokalni zbirki podatkov našlo poškodbe. Nič se ne shrani, dokler ne obnovite posnetka ali se ne odločite nadaljevati z datoteko, kakršna je.',
    findings: 'Ugotovljeno: {findings}',
    offer: 'Najnovejši posnetek pred tem zagonom: {when}',
    safety: 'Pred obnovitvijo se poškodovana datoteka ohrani kot samostojen posnetek.',
    noSnapshot: 'Ni posnetka izpred tega zagona, ki bi ga bilo mogoče obnoviti.',
    restore: 'Obnovi posnetek',
    goOn: 'Nadaljuj s poškodovano datoteko',
    snapshotDamaged:
      'Tudi tega posnetka ni bilo mogoče obnoviti ({reason}); ponujen je naslednji starejši.',
    restoreFailed: 'Posnetka ni bilo mogoče obnoviti: {reason}',
    goOnFailed: 'Nadaljevanje ni uspelo: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Tema',
      themes: {
        auto: 'Samodejno',
        light: 'Svetla',
        dark: 'Temna',
      },
      language: 'Jezik',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Urnik',
    subtitle: 'Današnja načrtovana in aktivna praženja',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Praženja',
    subtitle: 'Arhiv končanih praženj',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Zaloge',
    subtitle: 'Vreče zelene kave na zalogi',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Zelena kava',
    subtitle: 'Katalog sort kave',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Profili kave',
    subtitle: 'Shranjene predloge praženja za naslednjič',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Degustacije',
    subtitle: 'Ocene degustacij vseh kav',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Nakup zelene kave',
    subtitle: 'Tržnica zelene kave v živo v storitvi Kalvetra',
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

export default slSI
