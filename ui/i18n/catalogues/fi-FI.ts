// Finnish.
import help from './help/fi-FI.json'
import backups from './backups/fi-FI'
import analysis from './analysis/fi-FI'
import audit from './audit/fi-FI'
import hardware from './hardware/fi-FI'
import roastsTexts from './roasts/fi-FI'
import profilesTexts from './profiles/fi-FI'
import scheduleTexts from './schedule/fi-FI'
import scheduleScreen from './schedule/screen/fi-FI'
import preferences from './preferences/fi-FI'
import sync from './sync/fi-FI'
import inventoryTexts from './inventory/fi-FI'
import greenBeansTexts from './greenBeans/fi-FI'
import marketTexts from './market/fi-FI'
import cuppingForm from './cuppingForm/fi-FI'
import devSimulator from './live/fi-FI'
import roastEvents from './live/events/fi-FI'
import cockpit from './cockpit/fi-FI'
import waitingTexts from './waiting/fi-FI'
import liveScreen from './liveScreen/fi-FI'
import feedLost from './feedLost/fi-FI'
import numberCheck from './numberCheck/fi-FI'
import type { Catalogue } from './types'
import cuppingsScreen from './cuppingsScreen/fi-FI'

const fiFI = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Versio',
  },
  auth: {
    heading: 'Yhdistä tämä paahdin',
    subheading:
      'Liitä Kalvetra-tilisi yhteysmerkkijono, niin aikataulut, varasto ja paahdot synkronoituvat.',
    connectionString: {
      label: 'Yhteysmerkkijono',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Mistä löydän sen?',
    connect: 'Yhdistä Kalvetraan',
    useOffline: 'Käytä offline-tilassa',
    problems: {
      empty: 'Liitä Kalvetra-tilisi yhteysmerkkijono yhdistääksesi.',
      scheme: 'Yhteysmerkkijono alkaa kalvetra://',
      token:
        'kalvetra://-osan jälkeen tulee käyttötunnus: kalvetra_ ja sen perään kirjaimia, numeroita, _ tai -.',
      host: "Tunnuksen jälkeen tulee {'@'} ja paahtimosi palvelin, esimerkiksi your-roastery.kalvetra.com.",
      path: 'Palvelimen jälkeen saa olla vain yksi /.',
    },
    errors: {
      invalid_uri:
        'Tämä ei näytä Kalvetran yhteysmerkkijonolta. Sen pitäisi alkaa kalvetra://. Kopioi omasi Kalvetrasta: Toiminnot, Asetukset, Brovika.',
      network_error:
        'Kalvetra-tiliisi ei saatu yhteyttä. Tarkista internetyhteys ja että yhteysmerkkijonon palvelin on oikein, ja yritä sitten uudelleen.',
      handshake_failed:
        'Kalvetra ei vastannut odotetusti. Luo uusi yhteysmerkkijono kohdassa Toiminnot, Asetukset, Brovika ja yritä uudelleen.',
      token_revoked:
        'Kalvetra ei tunnista tätä yhteyttä. Se on ehkä peruttu. Luo uusi kohdassa Toiminnot, Asetukset, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Paahtojen tallennus Kalvetraan',
    welcome: 'Tervetuloa Kalvetra Brovikaan',
    intro:
      'Brovika toimii paahtimen vieressä: se tallentaa jokaisen erän reaaliajassa ja pitää paahtimosi ajan tasalla Kalvetran kanssa.',
    brovikaDoes: 'Brovika tallentaa',
    brovikaDoesBody:
      'Papu- ja ympäristölämpötilat, nousunopeuden (RoR) ja paahdon tapahtumat reaaliajassa suoraan koneelta – myös ilman internetyhteyttä.',
    kalvetraDoes: 'Kalvetra pyörittää paahtimoa',
    kalvetraDoesBody:
      'Aikataulut, raakakahvivarasto, kuppaukset ja tiimi yhteisinä kaikille laitoksesi paahtimille.',
    features: [
      {
        title: 'Suunnittele päivä',
        desc: 'Näe päivän erät järjestyksessä ja aloita jokainen paahto aikataulusta.',
      },
      {
        title: 'Kuppaa paahtosi',
        desc: 'Pisteytä jokainen erä ja pidä muistiinpanot sen paahtokäyrän rinnalla.',
      },
      {
        title: 'Tunne raakakahvivarastosi',
        desc: 'Jokainen paahtoerä vähentää raakakahvin oikeasta erästä säkki kerrallaan.',
      },
      {
        title: 'Osta raakakahvia',
        desc: 'Selaa ajantasaisia raakakahvitarjouksia ja lähetä tilaus poistumatta sovelluksesta.',
      },
      {
        title: 'Myy ylimääräiset erät',
        desc: 'Tarjoa Kalvetran kauppapaikalla raakakahvi, jota et aio paahtaa.',
      },
      {
        title: 'Tee töitä tiiminä',
        desc: 'Paahtajat, koneenkäyttäjät ja esihenkilöt näkevät saman suunnitelman ja samat tulokset.',
      },
    ],
    ctaCloudHeadline: 'Ei vielä Kalvetra-tiliä?',
    ctaCloudBody:
      'Luo paahtimollesi Kalvetra-tili ja palaa sitten tänne sen yhteysmerkkijonon kanssa.',
    ctaCloudButton: 'Siirry Kalvetraan',
  },
  common: {
    save: 'Tallenna',
    cancel: 'Peruuta',
    close: 'Sulje',
    delete: 'Poista',
    back: 'Takaisin',
    pagination: {
      range: '{from}–{to} / {total}',
      prev: 'Edellinen',
      next: 'Seuraava',
    },
    filters: {
      clear: 'Tyhjennä suodattimet',
      noMatches: 'Ei osumia näillä suodattimilla',
    },
  },
  nav: {
    liveRoast: 'Live-paahto',
    schedule: 'Aikataulu',
    roasts: 'Paahdot',
    inventory: 'Varasto',
    greenBeans: 'Raakakahvit',
    coffeeProfiles: 'Kahviprofiilit',
    cuppings: 'Kuppaukset',
    buyGreen: 'Osta raakakahvia',
  },
  dev: {
    label: 'DEV',
    appMode: 'Sovellustila',
    modes: { auth: 'Kirjautuminen', app: 'Sovellus' },
    liveState: 'Live-tila',
    liveStates: { idle: 'Odottaa', active: 'Käynnissä' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Kuvakaappaus tallennettu',
    failed: 'Kuvakaappausta ei voitu tallentaa',
    noChart: 'Ei kaappattavaa kaaviota – avaa ensin live-paahdon näkymä',
    permissionNeeded: 'Kaappaus vaatii näytön tallennuksen luvan',
    reveal: 'Näytä kansiossa',
    allow: 'Salli näytön tallennus',
  },
  update: {
    available: 'Päivitys saatavilla',
    download: 'Lataa',
    installing: 'Asennetaan päivitystä',
    downloadingPct: 'Ladataan… {pct} %',
    preparing: 'Valmistellaan latausta…',
    failed: 'Automaattista päivitystä ei voitu asentaa. Lataa sen sijaan uusin versio.',
    versionLine: 'Kalvetra Brovika {version} on valmis asennettavaksi.',
    now: 'Päivitä nyt',
    checking: 'Tarkistetaan päivityksiä…',
    upToDate: 'Brovika on ajan tasalla',
    checkFailedTitle: 'Päivityksiä ei voitu tarkistaa',
    currentVersion: 'Sinulla on uusin versio, {version}.',
    checkFailed: 'Tarkista yhteytesi tai lataa uusin versio.',
  },
  beta: {
    chip: 'Beeta',
    title: 'Kalvetra Brovika on beta-vaiheessa',
    body: 'Saatat kohdata virheitä, kun julkaisemme päivityksiä nopeaan tahtiin kohti vakaata versiota. Paahtosi ja varastosi pysyvät turvassa: kaikki synkronoidaan pilveen, ja offline-työ jonotetaan paikallisesti, kunnes sen voi lähettää.',
    cta: 'Ymmärrän',
  },
  damagedDb: {
    title: 'Tietokantatiedosto on vioittunut',
    body: 'Käynnistyksen tarkistus löysi vikoja paikallisesta tietokannasta. Mitään ei tallenneta, ennen kuin palautat tilannevedoksen tai valitset jatkaa tiedostolla sellaisenaan.',
    findings: 'Löydökset: {findings}',
    offer: 'Uusin tilannevedos ennen tätä käynnistystä: {when}',
    safety: 'Vioittunut tiedosto säilytetään omana tilannevedoksenaan ennen palautusta.',
    noSnapshot: 'Ennen tätä käynnistystä otettua tilannevedosta ei ole palautettavaksi.',
    restore: 'Palauta tilannevedos',
    goOn: 'Jatka vioittuneella tiedostolla',
    snapshotDamaged:
      'Myöskään tätä tilannevedosta ei voitu palauttaa ({reason}); seuraavaksi vanhinta tarjotaan.',
    restoreFailed: 'Tilannevedosta ei voitu palauttaa: {reason}',
    goOnFailed: 'Jatkaminen ei onnistunut: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Teema',
      themes: {
        auto: 'Automaattinen',
        light: 'Vaalea',
        dark: 'Tumma',
      },
      language: 'Kieli',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Aikataulu',
    subtitle: 'Tämän päivän suunnitellut ja käynnissä olevat paahdot',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Paahdot',
    subtitle: 'Valmiiden paahtojen arkisto',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Varasto',
    subtitle: 'Varastossa olevat raakakahvisäkit',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Raakakahvit',
    subtitle: 'Papulajikkeiden luettelo',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Kahviprofiilit',
    subtitle: 'Tallennetut paahtopohjat seuraavaa kertaa varten',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Kuppaukset',
    subtitle: 'Kaikkien kahvien maistoarviot',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Osta raakakahvia',
    subtitle: 'Kalvetran ajantasainen raakakahvin kauppapaikka',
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

export default fiFI
