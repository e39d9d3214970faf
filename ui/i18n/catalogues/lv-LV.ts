// Latvian. Kalvetra and Brovika stay undeclined, as brand names do.
import help from './help/lv-LV.json'
import backups from './backups/lv-LV'
import analysis from './analysis/lv-LV'
import audit from './audit/lv-LV'
import hardware from './hardware/lv-LV'
import roastsTexts from './roasts/lv-LV'
import profilesTexts from './profiles/lv-LV'
import scheduleTexts from './schedule/lv-LV'
import scheduleScreen from './schedule/screen/lv-LV'
import preferences from './preferences/lv-LV'
import sync from './sync/lv-LV'
import inventoryTexts from './inventory/lv-LV'
import greenBeansTexts from './greenBeans/lv-LV'
import marketTexts from './market/lv-LV'
import cuppingForm from './cuppingForm/lv-LV'
import devSimulator from './live/lv-LV'
import roastEvents from './live/events/lv-LV'
import cockpit from './cockpit/lv-LV'
import waitingTexts from './waiting/lv-LV'
import liveScreen from './liveScreen/lv-LV'
import feedLost from './feedLost/lv-LV'
import numberCheck from './numberCheck/lv-LV'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/lv-LV'

const lvLV = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versija',
  },
  auth: {
    heading: 'Savienot šo grauzdētāju',
    subheading:
      'Ielīmējiet savienojuma virkni no sava Kalvetra konta, lai sinhronizētu grafikus, krājumus un grauzdējumus.',
    connectionString: {
      label: 'Savienojuma virkne',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Kur to atrast?',
    connect: 'Savienot ar Kalvetra',
    useOffline: 'Lietot bezsaistē',
    problems: {
      empty: 'Lai savienotos, ielīmējiet savienojuma virkni no sava Kalvetra konta.',
      scheme: 'Savienojuma virkne sākas ar kalvetra://',
      token: 'Pēc kalvetra:// seko piekļuves marķieris: kalvetra_, tad burti, cipari, _ vai -.',
      host: "Pēc marķiera seko {'@'} un jūsu grauzdētavas resursdators, piemēram, your-roastery.kalvetra.com.",
      path: 'Pēc resursdatora drīkst būt tikai viena /.',
    },
    errors: {
      invalid_uri:
        'Tas neizskatās pēc Kalvetra savienojuma virknes. Tai jāsākas ar kalvetra://. Nokopējiet savējo no Kalvetra: Darbības, Iestatīšana, Brovika.',
      network_error:
        'Neizdevās sasniegt jūsu Kalvetra kontu. Pārbaudiet interneta savienojumu un vai savienojuma virknē norādītais resursdators ir pareizs, tad mēģiniet vēlreiz.',
      handshake_failed:
        'Kalvetra neatbildēja, kā gaidīts. Izveidojiet jaunu savienojuma virkni sadaļā Darbības, Iestatīšana, Brovika un mēģiniet vēlreiz.',
      token_revoked:
        'Kalvetra neatpazīst šo savienojumu. Iespējams, tas ir atsaukts. Izveidojiet jaunu sadaļā Darbības, Iestatīšana, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Grauzdēšanas ieraksti pakalpojumam Kalvetra',
    welcome: 'Laipni lūdzam lietotnē Kalvetra Brovika',
    intro:
      'Brovika darbojas blakus jūsu grauzdētājam: tā reāllaikā ieraksta katru partiju un uztur jūsu grauzdētavu sinhronizētu ar Kalvetra.',
    brovikaDoes: 'Brovika ieraksta',
    brovikaDoesBody:
      'Pupiņu un vides temperatūra, kāpuma ātrums (RoR) un grauzdēšanas notikumi reāllaikā tieši no iekārtas – arī bez interneta.',
    kalvetraDoes: 'Kalvetra vada grauzdētavu',
    kalvetraDoesBody:
      'Grafiki, zaļās kafijas krājumi, degustācijas un komanda – kopīgi visiem jūsu ražotnes grauzdētājiem.',
    features: [
      {
        title: 'Plānojiet dienu',
        desc: 'Skatiet šodienas partijas secībā un sāciet katru grauzdēšanu no grafika.',
      },
      {
        title: 'Degustējiet savu kafiju',
        desc: 'Novērtējiet katru partiju un glabājiet piezīmes blakus tās grauzdēšanas līknei.',
      },
      {
        title: 'Pārziniet zaļās kafijas krājumus',
        desc: 'Katra grauzdēšana noraksta zaļo kafiju no pareizās partijas, maisu pa maisam.',
      },
      {
        title: 'Pērciet zaļo kafiju',
        desc: 'Pārlūkojiet aktuālos zaļās kafijas piedāvājumus un nosūtiet pasūtījumu, neizejot no lietotnes.',
      },
      {
        title: 'Pārdodiet liekās partijas',
        desc: 'Piedāvājiet Kalvetra tirgū zaļo kafiju, ko negrauzdēsiet.',
      },
      {
        title: 'Strādājiet komandā',
        desc: 'Grauzdētāji, operatori un vadītāji redz to pašu plānu un tos pašus rezultātus.',
      },
    ],
    ctaCloudHeadline: 'Vēl nav Kalvetra konta?',
    ctaCloudBody:
      'Izveidojiet savai grauzdētavai Kalvetra kontu un tad atgriezieties ar tā savienojuma virkni.',
    ctaCloudButton: 'Atvērt Kalvetra',
  },
  common: {
    save: 'Saglabāt',
    cancel: 'Atcelt',
    close: 'Aizvērt',
    delete: 'Dzēst',
    back: 'Atpakaļ',
    pagination: {
      range: '{from}–{to} no {total}',
      prev: 'Iepriekšējā',
      next: 'Nākamā',
    },
    filters: {
      clear: 'Notīrīt filtrus',
      noMatches: 'Šiem filtriem nekas neatbilst',
    },
  },
  nav: {
    liveRoast: 'Grauzdēšana tagad',
    schedule: 'Grafiks',
    roasts: 'Grauzdējumi',
    inventory: 'Krājumi',
    greenBeans: 'Zaļā kafija',
    coffeeProfiles: 'Kafijas profili',
    cuppings: 'Degustācijas',
    buyGreen: 'Pirkt zaļo kafiju',
  },
  dev: {
    label: 'DEV',
    appMode: 'Lietotnes režīms',
    modes: { auth: 'Pieteikšanās', app: 'Lietotne' },
    liveState: 'Tiešraides stāvoklis',
    liveStates: { idle: 'Gaida', active: 'Notiek' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Ekrānuzņēmums saglabāts',
    failed: 'Neizdevās saglabāt ekrānuzņēmumu',
    noChart: 'Nav diagrammas, ko uzņemt – vispirms atveriet tiešraides grauzdēšanas skatu',
    permissionNeeded: 'Uzņemšanai nepieciešama ekrāna ierakstīšanas atļauja',
    reveal: 'Rādīt mapē',
    allow: 'Atļaut ekrāna ierakstīšanu',
  },
  update: {
    available: 'Pieejams atjauninājums',
    download: 'Lejupielādēt',
    installing: 'Atjauninājuma instalēšana',
    downloadingPct: 'Lejupielāde… {pct}%',
    preparing: 'Lejupielādes sagatavošana…',
    failed: 'Automātisko atjauninājumu neizdevās lietot. Tā vietā lejupielādējiet jaunāko versiju.',
    versionLine: 'Kalvetra Brovika {version} ir gatava instalēšanai.',
    now: 'Atjaunināt tagad',
    checking: 'Meklē atjauninājumus…',
    upToDate: 'Brovika ir atjaunināta',
    checkFailedTitle: 'Neizdevās pārbaudīt atjauninājumus',
    currentVersion: 'Jums ir jaunākā versija, {version}.',
    checkFailed: 'Pārbaudiet savienojumu vai lejupielādējiet jaunāko versiju.',
  },
  beta: {
    chip: 'Bēta',
    title: 'Kalvetra Brovika ir beta versijā',
    body: 'Jūs varat saskarties ar kļūdām, kamēr mēs ceļā uz stabilo versiju ātri izlaižam atjauninājumus. Jūsu grauzdējumi un krājumi ir drošībā: viss tiek sinhronizēts ar mākoni, un bezsaistes darbs tiek glabāts vietējā rindā, līdz to var nosūtīt.',
    cta: 'Sapratu',
  },
  damagedDb: {
    title: 'Datubāzes fails ir bojāts',
    body: 'Pārbaude startējot atrada bojājumus lokālajā datubāzē. Nekas netiek saglabāts, līdz jūs atjaunojat momentuzņēmumu vai izvēlaties turpināt ar failu tādu, kāds tas ir.',
    findings: 'Atrasts: {findings}',
    offer: 'Jaunākais momentuzņēmums pirms šī starta: {when}',
    safety: 'Pirms atjaunošanas bojātais fails tiek saglabāts kā atsevišķs momentuzņēmums.',
    noSnapshot: 'Nav neviena momentuzņēmuma no laika pirms šī starta, ko atjaunot.',
    restore: 'Atjaunot momentuzņēmumu',
    goOn: 'Turpināt ar bojāto failu',
    snapshotDamaged:
      'Arī šo momentuzņēmumu neizdevās atjaunot ({reason}); tiek piedāvāts nākamais vecākais.',
    restoreFailed: 'Momentuzņēmumu neizdevās atjaunot: {reason}',
    goOnFailed: 'Neizdevās turpināt: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Motīvs',
      themes: {
        auto: 'Automātisks',
        light: 'Gaišs',
        dark: 'Tumšs',
      },
      language: 'Valoda',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Grafiks',
    subtitle: 'Šodienas plānotās un notiekošās grauzdēšanas',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Grauzdējumi',
    subtitle: 'Pabeigto grauzdējumu arhīvs',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Krājumi',
    subtitle: 'Zaļās kafijas maisi noliktavā',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Zaļā kafija',
    subtitle: 'Kafijas šķirņu katalogs',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Kafijas profili',
    subtitle: 'Saglabātas grauzdēšanas veidnes nākamajai reizei',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Degustācijas',
    subtitle: 'Visu kafiju degustāciju vērtējumi',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Pirkt zaļo kafiju',
    subtitle: 'Aktuālais zaļās kafijas tirgus platformā Kalvetra',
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

export default lvLV
