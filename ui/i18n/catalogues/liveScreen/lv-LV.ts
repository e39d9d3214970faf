// The live roast screen's texts: the charge banner and the DROP dialog (Latvian).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Sākts automātiski',
    detail:
      'Uzbēršanu konstatējām plkst. {time} ({delta}°{unit} lēciens no {baseline}°{unit}). Ja vajag, pielāgojiet.',
    adjust: 'Pielāgot',
    gotIt: 'Skaidrs',
  },
  dropDialog: {
    title: 'Nosveriet grauzdējumu',
    text: 'Ievadiet grauzdēto svaru, lai noslēgtu partiju un pārvietotu to grauzdētās kafijas krājumos.',
    greenIn: 'Zaļā iekšā',
    greenInvalid: 'Ievadiet svaru, kas lielāks par 0',
    roastedOut: 'Grauzdētā ārā',
    loss: '{pct}% grauzdēšanas zudums',
    agtronWhole: 'Agtron pupiņas',
    agtronGround: 'Agtron malta',
    notes: 'Piezīmes',
    skip: 'Pagaidām izlaist',
    save: 'Saglabāt un pabeigt',
    saveFailed:
      'Grauzdējums netika saglabāts: {reason}. Tas ir saglabāts atmiņā; mēģiniet vēlreiz.',
  },
  interruptedRoast: {
    title: 'Grauzdēšana tika pārtraukta',
    text: 'Brovika aizvērās grauzdēšanas laikā. Tās līkne un notikumi ir saglabāti līdz {elapsed} pēc iebēršanas. Pabeidziet grauzdēšanu, lai to nosvērtu un saglabātu, vai atmetiet to.',
    charged: 'Iebērts {time}',
    noDrop: 'Izbēršana netika atzīmēta: tā tiek pieņemta pie pēdējā rādījuma.',
    finish: 'Pabeigt grauzdēšanu',
    discard: 'Atmest grauzdēšanu',
    discardFailed: 'Grauzdēšana netika atmesta: {reason}',
  },
} satisfies typeof enGB
