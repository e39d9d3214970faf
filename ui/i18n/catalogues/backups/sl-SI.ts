// The backup texts of Preferences' data section: Slovenian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Lokalni posnetki baze podatkov Brovika. Oblak Kalvetra je vir resnice; ti posnetki varujejo še nesinhronizirano delo in omogočajo hitro obnovo brez povezave.',
  scheduleLabel: 'Samodejne varnostne kopije',
  scheduleHint:
    'Ob prvem zagonu vsak dan ali teden naredi posnetek. Starejši samodejni posnetki se sproti odstranjujejo.',
  scheduleOff: 'Izklopljeno',
  scheduleDaily: 'Dnevno',
  scheduleWeekly: 'Tedensko',
  backupNow: 'Varnostno kopiraj zdaj',
  backupNowHint: 'Takoj ustvari posnetek.',
  revealFolder: 'Pokaži mapo',
  revealFailed: 'Mape {folder} ni bilo mogoče prikazati: {reason}',
  listTitle: 'Varnostne kopije',
  emptyTitle: 'Še ni varnostnih kopij',
  emptyHint: 'Posnetki se bodo prikazali tukaj, ko bo narejen prvi.',
  cols: {
    when: 'Kdaj',
    type: 'Vrsta',
    by: 'Kdo',
    size: 'Velikost',
    osUser: 'Uporabnik naprave',
    backup: 'Datoteka kopije',
  },
  reasonManual: 'Ročna',
  reasonDaily: 'Dnevna',
  reasonWeekly: 'Tedenska',
  reasonPreReset: 'Pred ponastavitvijo',
  reasonPreRestore: 'Pred obnovitvijo',
  restore: 'Obnovi',
  resetLogTitle: 'Zgodovina ponastavitev',
  dangerTitle: 'Nevarno območje',
  resetLabel: 'Ponastavitev na tovarniške nastavitve',
  resetHint:
    'Izbriše vse lokalne podatke in ustvari prazno bazo podatkov. Pred brisanjem se samodejno naredi varnostna kopija.',
  resetButton: 'Ponastavi bazo podatkov',
  restoreTitle: 'Obnovim to varnostno kopijo?',
  restoreSuccess:
    'Varnostna kopija obnovljena: zbirka podatkov je takšna, kot je bila {when}. Stanje pred obnovitvijo je bilo najprej shranjeno.',
  restoreBody:
    'Trenutna baza podatkov bo zamenjana z izbranim posnetkom. Najprej se naredi varnostna kopija trenutnega stanja, zato lahko to razveljavite.',
  resetTitle: 'Ponastavim bazo podatkov?',
  resetWarn:
    'S tem se izbrišejo vsa lokalna praženja, razporedi, profili, degustacije in zapisi zalog.',
  resetExplain:
    'Pred kakršnim koli brisanjem se samodejno naredi popolna varnostna kopija, brisanje pa se zabeleži z vašim imenom in časom.',
  resetUnsynced: 'Sprememb, ki še niso sinhronizirane z oblakom, bo izgubljenih: {count}.',
  resetForce: 'Vseeno izbriši, vključno z nesinhroniziranimi spremembami',
  resetType: 'Za potrditev vnesite {word}',
  resetSuccess: 'Končano. Izpraznjenih in na novo ustvarjenih praznih tabel: {count}.',
  resetSecretsFailed:
    'Lokalni podatki so bili izbrisani, shranjenih skrivnosti (žeton oblaka, gesla naprav) pa ni bilo mogoče odstraniti: {cause}',
  resetLogFailed:
    'Lokalni podatki so bili izbrisani, vendar izbrisa ni bilo mogoče zapisati v dnevnik ponastavitev: {cause}',
  resetReloadFailed:
    'Lokalni podatki so bili izbrisani, vendar zasloni niso mogli naložiti izpraznjenih podatkov: {cause}. Pred nadaljevanjem znova zaženite program.',
} satisfies typeof enGB
