// Lithuanian. Kalvetra and Brovika stay undeclined, as brand names do.
import help from './help/lt-LT.json'
import backups from './backups/lt-LT'
import analysis from './analysis/lt-LT'
import audit from './audit/lt-LT'
import hardware from './hardware/lt-LT'
import roastsTexts from './roasts/lt-LT'
import profilesTexts from './profiles/lt-LT'
import scheduleTexts from './schedule/lt-LT'
import scheduleScreen from './schedule/screen/lt-LT'
import preferences from './preferences/lt-LT'
import sync from './sync/lt-LT'
import inventoryTexts from './inventory/lt-LT'
import greenBeansTexts from './greenBeans/lt-LT'
import marketTexts from './market/lt-LT'
import cuppingForm from './cuppingForm/lt-LT'
import devSimulator from './live/lt-LT'
import roastEvents from './live/events/lt-LT'
import cockpit from './cockpit/lt-LT'
import waitingTexts from './waiting/lt-LT'
import liveScreen from './liveScreen/lt-LT'
import feedLost from './feedLost/lt-LT'
import numberCheck from './numberCheck/lt-LT'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/lt-LT'

const ltLT = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versija',
  },
  auth: {
    heading: 'Prijunkite šį skrudintuvą',
    subheading:
      'Įklijuokite prisijungimo eilutę iš savo Kalvetra paskyros, kad būtų sinchronizuojami grafikai, atsargos ir skrudinimai.',
    connectionString: {
      label: 'Prisijungimo eilutė',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Kur ją rasti?',
    connect: 'Prisijungti prie Kalvetra',
    useOffline: 'Naudoti neprisijungus',
    problems: {
      empty: 'Norėdami prisijungti, įklijuokite prisijungimo eilutę iš savo Kalvetra paskyros.',
      scheme: 'Prisijungimo eilutė prasideda kalvetra://',
      token: 'Po kalvetra:// eina prieigos raktas: kalvetra_, po jo raidės, skaitmenys, _ arba -.',
      host: "Po rakto eina {'@'} ir jūsų skrudinimo įmonės serveris, pvz., your-roastery.kalvetra.com.",
      path: 'Po serverio gali būti tik vienas /.',
    },
    errors: {
      invalid_uri:
        'Tai nepanašu į Kalvetra prisijungimo eilutę. Ji turėtų prasidėti kalvetra://. Nukopijuokite savąją iš Kalvetra: Operacijos, Sąranka, Brovika.',
      network_error:
        'Nepavyko pasiekti jūsų Kalvetra paskyros. Patikrinkite interneto ryšį ir ar prisijungimo eilutėje nurodytas teisingas serveris, tada bandykite dar kartą.',
      handshake_failed:
        'Kalvetra atsakė ne taip, kaip tikėtasi. Sukurkite naują prisijungimo eilutę skiltyje Operacijos, Sąranka, Brovika ir bandykite dar kartą.',
      token_revoked:
        'Kalvetra neatpažįsta šio ryšio. Galbūt jis atšauktas. Sukurkite naują skiltyje Operacijos, Sąranka, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Skrudinimo įrašai Kalvetra sistemai',
    welcome: 'Sveiki atvykę į Kalvetra Brovika',
    intro:
      'Brovika veikia šalia jūsų skrudintuvo: realiuoju laiku įrašo kiekvieną partiją ir palaiko jūsų skrudyklos duomenis suderintus su Kalvetra.',
    brovikaDoes: 'Brovika įrašo',
    brovikaDoesBody:
      'Pupelių ir aplinkos temperatūra, kilimo greitis (RoR) ir skrudinimo įvykiai realiuoju laiku tiesiai iš įrenginio – net be interneto.',
    kalvetraDoes: 'Kalvetra valdo skrudyklą',
    kalvetraDoesBody:
      'Grafikai, žaliosios kavos atsargos, degustacijos ir komanda – bendri visiems jūsų gamyklos skrudintuvams.',
    features: [
      {
        title: 'Planuokite dieną',
        desc: 'Matykite šiandienos partijas eilės tvarka ir pradėkite kiekvieną skrudinimą iš grafiko.',
      },
      {
        title: 'Degustuokite, ką skrudinate',
        desc: 'Įvertinkite kiekvieną partiją ir laikykite pastabas šalia jos skrudinimo kreivės.',
      },
      {
        title: 'Žinokite žaliosios kavos atsargas',
        desc: 'Kiekvienas skrudinimas nurašo žalią kavą iš tinkamos partijos, maišas po maišo.',
      },
      {
        title: 'Pirkite žalią kavą',
        desc: 'Naršykite aktualius žaliosios kavos pasiūlymus ir pateikite užsakymą neišeidami iš programos.',
      },
      {
        title: 'Parduokite perteklines partijas',
        desc: 'Pasiūlykite Kalvetra prekyvietėje žalią kavą, kurios neskrudinsite.',
      },
      {
        title: 'Dirbkite komanda',
        desc: 'Skrudintojai, operatoriai ir vadovai mato tą patį planą ir tuos pačius rezultatus.',
      },
    ],
    ctaCloudHeadline: 'Dar neturite Kalvetra paskyros?',
    ctaCloudBody:
      'Sukurkite savo skrudyklai Kalvetra paskyrą ir grįžkite su jos prisijungimo eilute.',
    ctaCloudButton: 'Atidaryti Kalvetra',
  },
  common: {
    save: 'Išsaugoti',
    cancel: 'Atšaukti',
    close: 'Uždaryti',
    delete: 'Ištrinti',
    back: 'Atgal',
    pagination: {
      range: '{from}–{to} iš {total}',
      prev: 'Ankstesnis',
      next: 'Kitas',
    },
    filters: {
      clear: 'Išvalyti filtrus',
      noMatches: 'Pagal šiuos filtrus nieko nerasta',
    },
  },
  nav: {
    liveRoast: 'Skrudinimas gyvai',
    schedule: 'Grafikas',
    roasts: 'Skrudinimai',
    inventory: 'Atsargos',
    greenBeans: 'Žalia kava',
    coffeeProfiles: 'Kavos profiliai',
    cuppings: 'Degustacijos',
    buyGreen: 'Pirkti žalią kavą',
  },
  dev: {
    label: 'DEV',
    appMode: 'Programos režimas',
    modes: { auth: 'Prisijungimas', app: 'Programa' },
    liveState: 'Tiesioginė būsena',
    liveStates: { idle: 'Laukiama', active: 'Vyksta' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Ekrano kopija išsaugota',
    failed: 'Nepavyko išsaugoti ekrano kopijos',
    noChart:
      'Nėra grafiko, kurį būtų galima užfiksuoti – pirmiausia atidarykite skrudinimo gyvai rodinį',
    permissionNeeded: 'Fiksuoti galima tik turint ekrano įrašymo leidimą',
    reveal: 'Rodyti aplanke',
    allow: 'Leisti ekrano įrašymą',
  },
  update: {
    available: 'Yra naujinys',
    download: 'Atsisiųsti',
    installing: 'Diegiamas naujinys',
    downloadingPct: 'Atsisiunčiama… {pct} %',
    preparing: 'Ruošiamasi atsisiųsti…',
    failed: 'Automatinio naujinio pritaikyti nepavyko. Vietoj to atsisiųskite naujausią versiją.',
    versionLine: 'Kalvetra Brovika {version} paruošta diegti.',
    now: 'Atnaujinti dabar',
    checking: 'Ieškoma naujinių…',
    upToDate: 'Brovika yra naujausia',
    checkFailedTitle: 'Nepavyko patikrinti naujinių',
    currentVersion: 'Turite naujausią versiją, {version}.',
    checkFailed: 'Patikrinkite ryšį arba atsisiųskite naujausią versiją.',
  },
  beta: {
    chip: 'Beta',
    title: 'Kalvetra Brovika yra beta versija',
    body: 'Galite susidurti su klaidomis, kol sparčiai leidžiame naujinius stabilios versijos link. Jūsų skrudinimai ir atsargos saugūs: viskas sinchronizuojama su debesimi, o darbas neprisijungus laukia vietinėje eilėje, kol bus galima jį išsiųsti.',
    cta: 'Supratau',
  },
  damagedDb: {
    title: 'Duomenų bazės failas sugadintas',
    body: 'Paleidimo metu atlikta patikra rado vietinės duomenų bazės pažeidimų. Niekas neišsaugoma, kol neatkursite momentinės kopijos arba nepasirinksite tęsti su failu tokiu, koks jis yra.',
    findings: 'Rasta: {findings}',
    offer: 'Naujausia momentinė kopija iki šio paleidimo: {when}',
    safety: 'Prieš atkūrimą sugadintas failas išsaugomas kaip atskira momentinė kopija.',
    noSnapshot: 'Nėra momentinės kopijos iš laiko iki šio paleidimo, kurią būtų galima atkurti.',
    restore: 'Atkurti momentinę kopiją',
    goOn: 'Tęsti su sugadintu failu',
    snapshotDamaged:
      'Šios momentinės kopijos taip pat nepavyko atkurti ({reason}); siūloma ankstesnė.',
    restoreFailed: 'Momentinės kopijos atkurti nepavyko: {reason}',
    goOnFailed: 'Nepavyko tęsti: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Tema',
      themes: {
        auto: 'Automatinė',
        light: 'Šviesi',
        dark: 'Tamsi',
      },
      language: 'Kalba',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Grafikas',
    subtitle: 'Šiandienos suplanuoti ir vykdomi skrudinimai',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Skrudinimai',
    subtitle: 'Baigtų skrudinimų archyvas',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Atsargos',
    subtitle: 'Turimi žaliosios kavos maišai',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Žalia kava',
    subtitle: 'Kavos veislių katalogas',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Kavos profiliai',
    subtitle: 'Išsaugoti skrudinimo šablonai kitam kartui',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Degustacijos',
    subtitle: 'Visų kavų degustacijų įvertinimai',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Pirkti žalią kavą',
    subtitle: 'Aktuali žaliosios kavos prekyvietė Kalvetra platformoje',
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

export default ltLT
