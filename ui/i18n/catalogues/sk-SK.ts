// Slovak. Kalvetra and Brovika stay undeclined, so the sentences name them with a noun
// ("služba Kalvetra", "aplikácia") where Slovak would otherwise decline them.
import help from './help/sk-SK.json'
import backups from './backups/sk-SK'
import analysis from './analysis/sk-SK'
import audit from './audit/sk-SK'
import hardware from './hardware/sk-SK'
import roastsTexts from './roasts/sk-SK'
import profilesTexts from './profiles/sk-SK'
import scheduleTexts from './schedule/sk-SK'
import scheduleScreen from './schedule/screen/sk-SK'
import preferences from './preferences/sk-SK'
import sync from './sync/sk-SK'
import inventoryTexts from './inventory/sk-SK'
import greenBeansTexts from './greenBeans/sk-SK'
import marketTexts from './market/sk-SK'
import cuppingForm from './cuppingForm/sk-SK'
import devSimulator from './live/sk-SK'
import roastEvents from './live/events/sk-SK'
import cockpit from './cockpit/sk-SK'
import waitingTexts from './waiting/sk-SK'
import liveScreen from './liveScreen/sk-SK'
import feedLost from './feedLost/sk-SK'
import numberCheck from './numberCheck/sk-SK'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/sk-SK'

const skSK = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Verzia',
  },
  auth: {
    heading: 'Pripojte tento pražič',
    subheading:
      'Vložte pripájací reťazec zo svojho účtu Kalvetra a plány, zásoby aj praženia sa budú synchronizovať.',
    connectionString: {
      label: 'Pripájací reťazec',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Kde ho nájdem?',
    connect: 'Pripojiť k službe Kalvetra',
    useOffline: 'Pracovať offline',
    problems: {
      empty: 'Na pripojenie vložte pripájací reťazec zo svojho účtu Kalvetra.',
      scheme: 'Pripájací reťazec začína kalvetra://',
      token:
        'Za kalvetra:// nasleduje prístupový token: kalvetra_ a za ním písmená, číslice, _ alebo -.',
      host: "Za tokenom nasleduje {'@'} a hostiteľ vašej pražiarne, napríklad your-roastery.kalvetra.com.",
      path: 'Za hostiteľom môže byť už len jedno /.',
    },
    errors: {
      invalid_uri:
        'Toto nevyzerá ako pripájací reťazec Kalvetra. Mal by začínať kalvetra://. Skopírujte si svoj z Kalvetra, Prevádzka, Nastavenie, Brovika.',
      network_error:
        'Váš účet Kalvetra sa nepodarilo zastihnúť. Skontrolujte internet a či je hostiteľ v pripájacom reťazci správny, a skúste to znova.',
      handshake_failed:
        'Kalvetra neodpovedala podľa očakávania. Vygenerujte nový pripájací reťazec v časti Prevádzka, Nastavenie, Brovika a skúste to znova.',
      token_revoked:
        'Kalvetra toto pripojenie nepozná. Možno bolo odvolané. Vygenerujte nové v časti Prevádzka, Nastavenie, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Záznam praženia pre službu Kalvetra',
    welcome: 'Vitajte v aplikácii Kalvetra Brovika',
    intro:
      'Brovika pracuje hneď pri vašom pražiči: každú dávku zaznamenáva naživo a udržiava vašu pražiareň v súlade so službou Kalvetra.',
    brovikaDoes: 'Brovika zaznamenáva',
    brovikaDoesBody:
      'Teplota zŕn a prostredia, rýchlosť nárastu teploty (RoR) a udalosti praženia naživo priamo zo stroja – aj bez internetu.',
    kalvetraDoes: 'Kalvetra riadi pražiareň',
    kalvetraDoesBody:
      'Plány, zásoby zelenej kávy, degustácie a tím – spoločné pre všetky pražiče vo vašej prevádzke.',
    features: [
      {
        title: 'Naplánujte si deň',
        desc: 'Pozrite si dnešné dávky v poradí a každé praženie spustite priamo z plánu.',
      },
      {
        title: 'Ochutnajte, čo pražíte',
        desc: 'Ohodnoťte každú dávku a majte poznámky hneď pri jej krivke praženia.',
      },
      {
        title: 'Majte prehľad o zelenej káve',
        desc: 'Každé praženie odpíše zelenú kávu zo správnej šarže, vrece po vreci.',
      },
      {
        title: 'Nakupujte zelenú kávu',
        desc: 'Prezerajte aktuálne ponuky zelenej kávy a pošlite objednávku bez opustenia aplikácie.',
      },
      {
        title: 'Predajte prebytočné šarže',
        desc: 'Ponúknite na trhovisku Kalvetra zelenú kávu, ktorú nebudete pražiť.',
      },
      {
        title: 'Pracujte ako tím',
        desc: 'Pražiari, operátori a manažéri vidia rovnaký plán a rovnaké výsledky.',
      },
    ],
    ctaCloudHeadline: 'Ešte nemáte účet Kalvetra?',
    ctaCloudBody:
      'Vytvorte pre svoju pražiareň účet Kalvetra a potom sa sem vráťte s jeho pripájacím reťazcom.',
    ctaCloudButton: 'Prejsť na Kalvetra',
  },
  common: {
    save: 'Uložiť',
    cancel: 'Zrušiť',
    close: 'Zavrieť',
    delete: 'Odstrániť',
    back: 'Späť',
    pagination: {
      range: '{from}–{to} z {total}',
      prev: 'Predchádzajúca',
      next: 'Ďalšia',
    },
    filters: {
      clear: 'Vymazať filtre',
      noMatches: 'Týmto filtrom nič nezodpovedá',
    },
  },
  nav: {
    liveRoast: 'Praženie naživo',
    schedule: 'Plán',
    roasts: 'Praženia',
    inventory: 'Zásoby',
    greenBeans: 'Zelená káva',
    coffeeProfiles: 'Profily kávy',
    cuppings: 'Degustácie',
    buyGreen: 'Kúpiť zelenú kávu',
  },
  dev: {
    label: 'DEV',
    appMode: 'Režim aplikácie',
    modes: { auth: 'Prihlásenie', app: 'Aplikácia' },
    liveState: 'Stav naživo',
    liveStates: { idle: 'Čaká sa', active: 'Prebieha' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Snímka obrazovky bola uložená',
    failed: 'Snímku obrazovky sa nepodarilo uložiť',
    noChart: 'Žiadny graf na zachytenie – najprv otvorte zobrazenie praženia naživo',
    permissionNeeded: 'Na zachytenie je potrebné povolenie na nahrávanie obrazovky',
    reveal: 'Zobraziť v priečinku',
    allow: 'Povoliť nahrávanie obrazovky',
  },
  update: {
    available: 'K dispozícii je aktualizácia',
    download: 'Stiahnuť',
    installing: 'Inštaluje sa aktualizácia',
    downloadingPct: 'Sťahuje sa… {pct} %',
    preparing: 'Pripravuje sa sťahovanie…',
    failed:
      'Automatickú aktualizáciu sa nepodarilo použiť. Namiesto toho si stiahnite najnovšiu verziu.',
    versionLine: 'Kalvetra Brovika {version} je pripravená na inštaláciu.',
    now: 'Aktualizovať teraz',
    checking: 'Hľadajú sa aktualizácie…',
    upToDate: 'Brovika je aktuálna',
    checkFailedTitle: 'Aktualizácie sa nepodarilo skontrolovať',
    currentVersion: 'Máte najnovšiu verziu, {version}.',
    checkFailed: 'Skontrolujte pripojenie alebo si stiahnite najnovšiu verziu.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika je v beta verzii',
    body: 'Kým na ceste k stabilnej verzii rýchlo vydávame aktualizácie, môžete naraziť na chyby. Vaše praženia a zásoby sú v bezpečí: všetko sa synchronizuje s cloudom a práca offline čaká v lokálnom fronte, kým ju bude možné odoslať.',
    cta: 'Rozumiem',
  },
  damagedDb: {
    title: 'Súbor databázy je poškodený',
    body: 'Kontrola pri spustení našla poškodenie v lokálnej databáze. Nič sa neuloží, kým neobnovíte snímku alebo sa nerozhodnete pokračovať so súborom tak, ako je.',
    findings: 'Zistené: {findings}',
    offer: 'Najnovšia snímka spred tohto spustenia: {when}',
    safety: 'Pred obnovením sa poškodený súbor uchová ako samostatná snímka.',
    noSnapshot: 'Neexistuje žiadna snímka spred tohto spustenia, ktorú by bolo možné obnoviť.',
    restore: 'Obnoviť snímku',
    goOn: 'Pokračovať s poškodeným súborom',
    snapshotDamaged:
      'Ani túto snímku sa nepodarilo obnoviť ({reason}); ponúka sa najbližšia staršia.',
    restoreFailed: 'Snímku sa nepodarilo obnoviť: {reason}',
    goOnFailed: 'Nepodarilo sa pokračovať: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Motív',
      themes: {
        auto: 'Automatický',
        light: 'Svetlý',
        dark: 'Tmavý',
      },
      language: 'Jazyk',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Plán',
    subtitle: 'Dnešné plánované a prebiehajúce praženia',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Praženia',
    subtitle: 'Archív dokončených pražení',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Zásoby',
    subtitle: 'Vrecia zelenej kávy na sklade',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Zelená káva',
    subtitle: 'Katalóg odrôd kávy',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Profily kávy',
    subtitle: 'Uložené šablóny praženia na ďalšie použitie',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Degustácie',
    subtitle: 'Chuťové hodnotenia všetkých káv',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Kúpiť zelenú kávu',
    subtitle: 'Aktuálne trhovisko zelenej kávy v službe Kalvetra',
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

export default skSK
