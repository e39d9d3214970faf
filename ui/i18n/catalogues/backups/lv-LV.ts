// The backup texts of Preferences' data section: Latvian.
import type enGB from './en-GB'

export default {
  subtitle:
    'Brovika datubāzes lokālie momentuzņēmumi. Kalvetra mākonis ir patiesības avots; šie aizsargā vēl nesinhronizētu darbu un ļauj ātri atjaunoties bezsaistē.',
  scheduleLabel: 'Automātiskās rezerves kopijas',
  scheduleHint:
    'Veikt momentuzņēmumu katras dienas vai nedēļas pirmajā palaišanā. Vecākie automātiskie uzņēmumi tiek rotēti ārā.',
  scheduleOff: 'Izslēgtas',
  scheduleDaily: 'Katru dienu',
  scheduleWeekly: 'Katru nedēļu',
  backupNow: 'Dublēt tagad',
  backupNowHint: 'Nekavējoties izveidot momentuzņēmumu.',
  revealFolder: 'Rādīt mapi',
  revealFailed: 'Neizdevās parādīt mapi {folder}: {reason}',
  listTitle: 'Rezerves kopijas',
  emptyTitle: 'Vēl nav rezerves kopiju',
  emptyHint: 'Momentuzņēmumi parādīsies šeit, tiklīdz būs izveidots pirmais.',
  cols: {
    when: 'Kad',
    type: 'Veids',
    by: 'Kas',
    size: 'Izmērs',
    osUser: 'Ierīces lietotājs',
    backup: 'Rezerves kopijas fails',
  },
  reasonManual: 'Manuāli',
  reasonDaily: 'Dienas',
  reasonWeekly: 'Nedēļas',
  reasonPreReset: 'Pirms atiestatīšanas',
  reasonPreRestore: 'Pirms atjaunošanas',
  restore: 'Atjaunot',
  resetLogTitle: 'Atiestatīšanu vēsture',
  dangerTitle: 'Bīstamā zona',
  resetLabel: 'Rūpnīcas iestatījumu atiestatīšana',
  resetHint:
    'Dzēst visus lokālos datus un izveidot tukšu datubāzi. Pirms dzēšanas automātiski tiek izveidota rezerves kopija.',
  resetButton: 'Atiestatīt datubāzi',
  restoreTitle: 'Atjaunot šo rezerves kopiju?',
  restoreSuccess:
    'Rezerves kopija atjaunota: datubāze ir tāda, kāda tā bija {when}. Stāvoklis pirms atjaunošanas vispirms tika saglabāts.',
  restoreBody:
    'Pašreizējā datubāze tiks aizstāta ar izvēlēto momentuzņēmumu. Vispirms tiek izveidota pašreizējā stāvokļa drošības kopija, tāpēc to var atsaukt.',
  resetTitle: 'Atiestatīt datubāzi?',
  resetWarn:
    'Tas izdzēš visus lokālos grauzdējumus, grafikus, profilus, kapingus un krājumu ierakstus.',
  resetExplain:
    'Pirms jebkā dzēšanas automātiski tiek izveidota pilna rezerves kopija, un dzēšana tiek reģistrēta ar jūsu vārdu un laiku.',
  resetUnsynced: '{count} izmaiņa(s) vēl nav sinhronizēta(s) ar mākoni un tiks zaudēta(s).',
  resetForce: 'Tomēr dzēst, ieskaitot nesinhronizētās izmaiņas',
  resetType: 'Ierakstiet {word}, lai apstiprinātu',
  resetSuccess: 'Gatavs. {count} tabula(s) iztukšota(s) un izveidota(s) no jauna tukša(s).',
  resetSecretsFailed:
    'Lokālie dati tika dzēsti, bet to saglabātos noslēpumus (mākoņa marķieri, ierīču paroles) neizdevās noņemt: {cause}',
  resetLogFailed:
    'Lokālie dati tika dzēsti, bet dzēšanu neizdevās ierakstīt atiestatīšanas žurnālā: {cause}',
  resetReloadFailed:
    'Lokālie dati tika dzēsti, bet ekrāni nevarēja ielādēt iztukšotos datus: {cause}. Pirms turpināt, restartējiet programmu.',
} satisfies typeof enGB
