// The backup texts of Preferences' data section: Lithuanian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Vietinės Brovika duomenų bazės momentinės kopijos. Kalvetra debesis yra tiesos šaltinis; šios kopijos saugo dar nesinchronizuotą darbą ir leidžia greitai atsikurti be ryšio.',
  scheduleLabel: 'Automatinės atsarginės kopijos',
  scheduleHint:
    'Daryti momentinę kopiją pirmą kartą paleidus kiekvieną dieną ar savaitę. Senesnės automatinės kopijos keičiamos ratu.',
  scheduleOff: 'Išjungta',
  scheduleDaily: 'Kasdien',
  scheduleWeekly: 'Kas savaitę',
  backupNow: 'Kurti kopiją dabar',
  backupNowHint: 'Iškart sukurti momentinę kopiją.',
  revealFolder: 'Rodyti aplanką',
  revealFailed: 'Nepavyko parodyti aplanko {folder}: {reason}',
  listTitle: 'Atsarginės kopijos',
  emptyTitle: 'Atsarginių kopijų dar nėra',
  emptyHint: 'Momentinės kopijos atsiras čia, kai bus sukurta pirmoji.',
  cols: {
    when: 'Kada',
    type: 'Tipas',
    by: 'Kas',
    size: 'Dydis',
    osUser: 'Įrenginio naudotojas',
    backup: 'Atsarginės kopijos failas',
  },
  reasonManual: 'Rankinė',
  reasonDaily: 'Dienos',
  reasonWeekly: 'Savaitės',
  reasonPreReset: 'Prieš atstatymą',
  reasonPreRestore: 'Prieš atkūrimą',
  restore: 'Atkurti',
  resetLogTitle: 'Atstatymų istorija',
  dangerTitle: 'Pavojinga zona',
  resetLabel: 'Gamyklinių nustatymų atstatymas',
  resetHint:
    'Ištrinti visus vietinius duomenis ir sukurti tuščią duomenų bazę. Prieš trinant automatiškai sukuriama atsarginė kopija.',
  resetButton: 'Atstatyti duomenų bazę',
  restoreTitle: 'Atkurti šią atsarginę kopiją?',
  restoreSuccess:
    'Atsarginė kopija atkurta: duomenų bazė yra tokia, kokia buvo {when}. Būsena prieš atkūrimą pirmiausia išsaugota.',
  restoreBody:
    'Dabartinė duomenų bazė bus pakeista pasirinkta kopija. Pirmiausia sukuriama dabartinės būsenos apsauginė kopija, todėl tai galima atšaukti.',
  resetTitle: 'Atstatyti duomenų bazę?',
  resetWarn:
    'Bus ištrinti visi vietiniai skrudinimai, grafikai, profiliai, degustacijos ir atsargų įrašai.',
  resetExplain:
    'Prieš ką nors ištrinant automatiškai sukuriama visa atsarginė kopija, o ištrynimas užregistruojamas su jūsų vardu ir laiku.',
  resetUnsynced:
    '{count} pakeitimas(-ai) dar nesinchronizuotas(-i) su debesiu ir bus prarastas(-i).',
  resetForce: 'Vis tiek ištrinti, įskaitant nesinchronizuotus pakeitimus',
  resetType: 'Patvirtinkite įvesdami {word}',
  resetSuccess: 'Atlikta. {count} lentelė(-s) išvalyta(-os) ir sukurta(-os) iš naujo tuščia(-ios).',
  resetSecretsFailed:
    'Vietiniai duomenys ištrinti, bet jų saugomų paslapčių (debesies prieigos rakto, įrenginių slaptažodžių) pašalinti nepavyko: {cause}',
  resetLogFailed:
    'Vietiniai duomenys ištrinti, bet ištrynimo nepavyko įrašyti į atstatymų žurnalą: {cause}',
  resetReloadFailed:
    'Vietiniai duomenys ištrinti, bet ekranai negalėjo įkelti išvalytų duomenų: {cause}. Prieš tęsdami iš naujo paleiskite programą.',
} satisfies typeof enGB
