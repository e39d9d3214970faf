// The backup texts of Preferences' data section: Finnish.
import type enGB from './en-GB'

export default {
  subtitle:
    'Brovika-tietokannan paikalliset tilannevedokset. Kalvetra-pilvi on ensisijainen lähde; nämä suojaavat vielä synkronoimatonta työtä ja nopeuttavat palautusta ilman yhteyttä.',
  scheduleLabel: 'Automaattiset varmuuskopiot',
  scheduleHint:
    'Ota tilannevedos jokaisen päivän tai viikon ensimmäisellä käynnistyskerralla. Vanhemmat automaattiset vedokset kierrätetään pois.',
  scheduleOff: 'Pois',
  scheduleDaily: 'Päivittäin',
  scheduleWeekly: 'Viikoittain',
  backupNow: 'Varmuuskopioi nyt',
  backupNowHint: 'Luo tilannevedos heti.',
  revealFolder: 'Näytä kansio',
  revealFailed: 'Kansiota {folder} ei voitu näyttää: {reason}',
  listTitle: 'Varmuuskopiot',
  emptyTitle: 'Ei vielä varmuuskopioita',
  emptyHint: 'Tilannevedokset näkyvät täällä, kun ensimmäinen on otettu.',
  cols: {
    when: 'Milloin',
    type: 'Tyyppi',
    by: 'Tekijä',
    size: 'Koko',
    osUser: 'Laitteen käyttäjä',
    backup: 'Varmuuskopiotiedosto',
  },
  reasonManual: 'Käsin',
  reasonDaily: 'Päivittäinen',
  reasonWeekly: 'Viikoittainen',
  reasonPreReset: 'Ennen nollausta',
  reasonPreRestore: 'Ennen palautusta',
  restore: 'Palauta',
  resetLogTitle: 'Nollaushistoria',
  dangerTitle: 'Vaaravyöhyke',
  resetLabel: 'Tehdasasetusten palautus',
  resetHint:
    'Poista kaikki paikalliset tiedot ja luo tyhjä tietokanta. Ennen poistoa otetaan automaattisesti varmuuskopio.',
  resetButton: 'Nollaa tietokanta',
  restoreTitle: 'Palautetaanko tämä varmuuskopio?',
  restoreSuccess:
    'Varmuuskopio palautettu: tietokanta on sellainen kuin {when}. Palautusta edeltänyt tila varmuuskopioitiin ensin.',
  restoreBody:
    'Nykyinen tietokanta korvataan valitulla tilannevedoksella. Ensin otetaan turvakopio nykytilasta, joten voit perua tämän.',
  resetTitle: 'Nollataanko tietokanta?',
  resetWarn:
    'Tämä poistaa kaikki paikalliset paahdot, aikataulut, profiilit, kuppaukset ja varastotiedot.',
  resetExplain:
    'Ennen minkään poistamista otetaan automaattisesti täysi varmuuskopio, ja poisto kirjataan nimelläsi ja kellonajalla.',
  resetUnsynced: '{count} muutos(ta) ei ole vielä synkronoitu pilveen, ja ne menetetään.',
  resetForce: 'Poista silti, myös synkronoimattomat muutokset',
  resetType: 'Vahvista kirjoittamalla {word}',
  resetSuccess: 'Valmis. {count} taulu(a) tyhjennetty ja luotu uudelleen tyhjänä.',
  resetSecretsFailed:
    'Paikalliset tiedot poistettiin, mutta niiden tallennettuja salaisuuksia (pilven tunnus, laitteiden salasanat) ei voitu poistaa: {cause}',
  resetLogFailed:
    'Paikalliset tiedot poistettiin, mutta poistoa ei voitu kirjata nollauslokiin: {cause}',
  resetReloadFailed:
    'Paikalliset tiedot poistettiin, mutta näkymät eivät voineet ladata tyhjennettyjä tietoja: {cause}. Käynnistä ohjelma uudelleen ennen kuin jatkat.',
} satisfies typeof enGB
