// The coffee profiles screen and its dialogs: Slovak.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Žiadne uložené profily. Dokončite praženie a uložte ho ako profil.',
    active: 'Aktívny',
    archived: 'Archivovaný',
    pendingSync: 'Čaká na synchronizáciu',
    cols: {
      name: 'Profil',
      chargeTemp: 'Plnenie',
      dropTemp: 'Vysypanie',
      devTime: 'Čas vývoja',
      firstCrack: 'Prvý crack',
      targetLoss: 'Cieľová strata',
      created: 'Vytvorené',
      status: 'Stav',
    },
    detail: {
      greenWeight: 'Hmotnosť zelenej kávy',
      agtronWhole: 'Agtron zrná',
      agtronGround: 'Agtron mletá',
      curveTitle: 'Cieľová krivka',
      noCurveTitle: 'Žiadna uložená krivka',
      noCurveBody:
        'Tento profil ukladá len cieľové hodnoty, nie celú krivku praženia. Uložte profil z dokončeného praženia, aby ste zachytili jeho krivku.',
    },
    saveAs: {
      title: 'Uložiť ako profil kávy',
      blurb:
        'Zachyťte skutočnú krivku tohto praženia ako opakovane použiteľný profil. Budúce praženia tejto kávy ju môžu nasledovať.',
      name: 'Názov profilu',
      description: 'Poznámky (voliteľné)',
      preview: 'Krivka na uloženie',
      chargeTemp: 'Tepl. plnenia',
      dropTemp: 'Tepl. vysypania',
      firstCrack: 'Prvý crack',
      devTime: 'Čas vývoja',
      greenWeight: 'Hmotnosť zelenej kávy',
      targetLoss: 'Cieľová strata',
      save: 'Uložiť profil',
      nameCoffee: 'Profil {coffee}',
      nameRoast: 'Profil z praženia {id}',
      nameNone: 'Uložený profil',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Hľadať profily',
      statusAll: 'Všetky stavy',
      sortAll: 'Zoradiť',
    },
    status: {
      active: 'Aktívny',
      archived: 'Archivovaný',
    },
    sort: {
      newest: 'Najnovšie prvé',
      name: 'Názov A–Z',
    },
  },
} satisfies typeof enGB
