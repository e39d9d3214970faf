// The roasts screen and its dialogs: Slovak.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Zatiaľ žiadne dokončené praženia. Spustite praženie z plánu.',
    filters: {
      searchPlaceholder: 'Hľadať praženia…',
      coffeeAll: 'Všetky kávy',
      operatorAll: 'Všetci operátori',
      machineAll: 'Všetky stroje',
      profileAll: 'Všetky profily',
    },
    cols: {
      batch: 'Šarža',
      date: 'Dátum',
      coffee: 'Káva',
      profile: 'Profil',
      machine: 'Stroj',
      operator: 'Operátor',
      in: 'Vstup',
      out: 'Výstup',
      loss: 'Strata',
      duration: 'Trvanie',
      score: 'Skóre',
    },
    detail: {
      noCurveTitle: 'Nezaznamenala sa žiadna krivka praženia',
      noCurveBody:
        'Toto praženie nemá údaje o teplote. Krivky sa zaznamenávajú, keď praženie beží s pripojeným strojom alebo so vstavaným simulátorom.',
      turningPoint: 'Bod obratu',
      totalTime: 'Celkový čas',
      devRatio: 'Pomer vývoja',
      notes: 'Poznámky',
      targetMissing: 'Cieľ {name} už na tomto počítači nie je.',
      targetLoading: 'Načítava sa cieľ {name}…',
      compare: 'Porovnať',
      compareTitle: 'Porovnať praženia',
      compareScopeAll: 'Všetky praženia tejto kávy',
      compareScopeMachine: 'Posledné {count} na tomto stroji',
      compareScopeRecent: 'Najnovšie: {count}',
      compareShowRecent: 'Len najnovšie',
      compareShowAll: 'Zobraziť všetky ({count})',
      compareEmpty: 'Zatiaľ žiadne iné praženia tejto kávy.',
      compareProfileTag: 'Referenčný profil',
      compareLimit:
        'Porovnanie najviac {max} kriviek udrží graf čitateľný. Zrušte výber jednej a vymeňte ju.',
      untitled: 'Praženie bez názvu',
    },
    events: 'Udalosti',
    saveAsProfile: 'Uložiť ako profil',
    addCupping: 'Pridať cupping',
  },
  roast: {
    events: {
      charge: 'Plnenie',
      dryEnd: 'Koniec sušenia',
      firstCrackStart: 'Prvý crack',
      firstCrackEnd: 'Koniec prvého cracku',
      secondCrackStart: 'Druhý crack',
      secondCrackEnd: 'Koniec druhého cracku',
      drop: 'Vysypanie',
      coolingEnd: 'Koniec chladenia',
    },
    live: {
      targetLegend: 'Cieľ: {name}',
    },
  },
} satisfies typeof enGB
