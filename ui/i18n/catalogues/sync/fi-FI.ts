// The cloud sync texts: Finnish.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} odottaa',
    pending: '{n} kohde(tta) odottaa synkronointia.',
    failedRetrying: '{n} epäonnistui aiemmin; yritetään uudelleen.',
    lastError: 'Viimeisin virhe',
    clickForDetails: 'Napsauta nähdäksesi tiedot.',
  },
  syncDetails: {
    title: 'Odottava synkronointi',
    retryAll: 'Yritä kaikkia uudelleen',
    empty: 'Jono on tyhjä. Kaikki on synkronoitu.',
    cols: {
      event: 'Tapahtuma',
      age: 'Ikä',
      tries: 'Yritykset',
      lastError: 'Viimeisin virhe',
      actions: 'Toiminnot',
    },
    showing: '{from}–{to} / {total}',
    age: {
      seconds: '{n} s sitten',
      minutes: '{n} min sitten',
      hours: '{n} h sitten',
      days: '{n} pv sitten',
    },
    capped: 'Raja täynnä',
    retry: 'Yritä uudelleen',
    retryHint: 'Nollaa tämän tapahtuman yritykset ja yritä uudelleen.',
    discard: 'Hylkää',
    discardHint: 'Poista tämä tapahtuma jonosta lähettämättä sitä.',
    discardConfirmTitle: 'Hylätäänkö tämä tapahtuma?',
    discardConfirmBody:
      'Pilvi ei saa tätä muutosta. Tämän laitteen tiedot pysyvät ennallaan. Jos muutos tarvitaan myös Kalvetraan, tee se siellä, Kalvetra-tililläsi.',
    discardConfirmAction: 'Hylkää tapahtuma',
    types: {
      receive: 'Raakakahvin vastaanotto',
      beanUpsert: 'Papuluettelon merkintä',
      scheduleCreate: 'Ajoita paahto',
      scheduleWeighedOut: 'Merkitse punnituksi',
      coffeeProfileUpsert: 'Tallenna profiili',
      cuppingUpsert: 'Tallenna kuppaus',
    },
  },
  reconcile: {
    title: 'Tervetuloa Kalvetraan',
    intro: 'Brovikalla on paikallisia tietoja tällä laitteella. Miten haluat käsitellä ne?',
    sync: {
      title: 'Synkronoi olemassa olevat tiedot',
      body: 'Lähetä paikalliset muutokset Kalvetraan ja hae pilven luettelo. Suositeltu, jos olet käyttänyt Brovikaa ilman yhteyttä.',
    },
    overwrite: {
      title: 'Korvaa kaikki Kalvetrasta',
      body: 'Korvaa tämän laitteen raakakahvit ja paahtoaikataulu tuoreella kopiolla Kalvetrasta; paahdot, kahviprofiilit ja kuppaukset säilyvät. Käytä tätä, kun Kalvetra on oikea lähde ja paikalliset tiedot ovat vanhentuneita.',
      warning:
        'Tätä ei voi perua. Tämän laitteen raakakahvit (pavut, toimittajat, sijainnit, erät ja vastaanotot) ja paahtoaikataulu poistetaan jonossa olevine tapahtumineen. Paahdot, kahviprofiilit ja kuppaukset säilyvät, ja niiden jonossa olevat tapahtumat lähetetään edelleen.',
      confirmBody:
        'Poistamme tälle laitteelle tallennetut raakakahvitiedot ja paahtoaikataulun ja korvaamme ne Kalvetran versiolla.',
      confirm: 'Korvaa paikalliset tiedot',
    },
    running: 'Työn alla…',
    complete: {
      generic: 'Valmis.',
      allPushed: 'Kaikki {pushed} paikallista tapahtumaa lähetettiin Kalvetraan.',
      somePushed:
        '{pushed} tapahtumaa lähetetty, {failed} epäonnistui. Epäonnistuneet tapahtumat jäävät jonoon ja niitä yritetään automaattisesti uudelleen.',
      overwriteDone:
        'Paikalliset tiedot tyhjennetty. Brovika on nyt ajan tasalla Kalvetran kanssa.',
    },
    continue: 'Jatka',
  },
  finder: {
    title: 'Löydä yhteysmerkkijonosi',
    intro: 'Brovika yhdistyy Kalvetra-tiliisi yhteysmerkkijonolla. Sen saa minuutissa:',
    step1Title: 'Kirjaudu Kalvetraan',
    step1Body: 'Avaa Kalvetra-tilisi selaimessa siinä osoitteessa, jota paahtimosi käyttää.',
    step2Title: 'Avaa Toiminnot ja sitten Asetukset',
    step2Body: 'Valitse päävalikosta Toiminnot, sitten Asetukset, ja etsi Brovika-kortti.',
    step3Title: 'Luo yhteysmerkkijono',
    step3Body: 'Valitse Luo ja anna tälle paahtimelle nimi, jonka tunnistat myöhemmin.',
    step4Title: 'Kopioi ja liitä tähän',
    step4Body:
      'Kopioi koko merkkijono, kalvetra://-alusta loppuun asti, ja liitä se tämän näkymän kenttään.',
    gotIt: 'Selvä',
  },
  authCarousel: {
    label: 'Mitä Kalvetra tuo lisää',
    slide: 'Dia {n}',
  },
  syncErrors: {
    title: 'Pilvisynkronointi epäonnistui',
    network:
      'Kalvetraan ei saatu yhteyttä. Tarkista internetyhteys; Brovika yrittää uudelleen seuraavassa synkronoinnissa.',
    token: 'Kalvetra ei enää hyväksy tätä yhteyttä. Yhdistä uudelleen uudella yhteysmerkkijonolla.',
    server:
      'Kalvetra vastasi virheellä (HTTP {status}). Brovika yrittää uudelleen seuraavassa synkronoinnissa.',
    unreadable: 'Kalvetra lähetti vastauksen, jota Brovika ei pysty lukemaan.',
    reported:
      'Kalvetra ilmoitti, että pyyntö epäonnistui. Brovika yrittää uudelleen seuraavassa synkronoinnissa.',
    redirect:
      'Kalvetra ohjasi pyynnön toiseen osoitteeseen. Brovika ei seuraa uudelleenohjauksia; tarkista yhteysmerkkijonon palvelin.',
    notConnected: 'Brovika ei ole yhteydessä Kalvetraan.',
    storeRefused: 'Kalvetran tietoja ei voitu tallentaa tälle tietokoneelle.',
  },
  tenantRecords: {
    skipped:
      '{n} Kalvetran tietuetta ei voitu lukea, eikä sitä näytetä. | {n} Kalvetran tietuetta ei voitu lukea, eikä niitä näytetä.',
  },
} satisfies typeof enGB
