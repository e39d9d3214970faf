// The roasts screen and its dialogs: Slovenian.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Dokončenih praženj še ni. Začnite praženje iz urnika.',
    filters: {
      searchPlaceholder: 'Išči praženja…',
      coffeeAll: 'Vse kave',
      operatorAll: 'Vsi operaterji',
      machineAll: 'Vsi stroji',
      profileAll: 'Vsi profili',
    },
    cols: {
      batch: 'Serija',
      date: 'Datum',
      coffee: 'Kava',
      profile: 'Profil',
      machine: 'Stroj',
      operator: 'Operater',
      in: 'Vhod',
      out: 'Izhod',
      loss: 'Izguba',
      duration: 'Trajanje',
      score: 'Ocena',
    },
    detail: {
      noCurveTitle: 'Krivulja praženja ni zabeležena',
      noCurveBody:
        'To praženje nima podatkov o temperaturi. Krivulje se beležijo, ko praženje teče s povezanim strojem ali z vgrajenim simulatorjem.',
      turningPoint: 'Prelomna točka',
      totalTime: 'Skupni čas',
      devRatio: 'Razmerje razvoja',
      notes: 'Opombe',
      targetMissing: 'Cilja {name} ni več na tem računalniku.',
      targetLoading: 'Nalaganje cilja {name}…',
      compare: 'Primerjaj',
      compareTitle: 'Primerjaj praženja',
      compareScopeAll: 'Vsa praženja te kave',
      compareScopeMachine: 'Zadnja {count} na tem stroju',
      compareScopeRecent: 'Najnovejša: {count}',
      compareShowRecent: 'Samo najnovejša',
      compareShowAll: 'Pokaži vse ({count})',
      compareEmpty: 'Drugih praženj te kave še ni.',
      compareProfileTag: 'Referenčni profil',
      compareLimit:
        'Primerjava največ {max} krivulj ohrani graf pregleden. Odznačite eno, da jo zamenjate.',
      untitled: 'Praženje brez naslova',
    },
    events: 'Dogodki',
    saveAsProfile: 'Shrani kot profil',
    addCupping: 'Dodaj degustacijo',
  },
  roast: {
    events: {
      charge: 'Polnjenje',
      dryEnd: 'Konec sušenja',
      firstCrackStart: 'Prvi pok',
      firstCrackEnd: 'Konec prvega poka',
      secondCrackStart: 'Drugi pok',
      secondCrackEnd: 'Konec drugega poka',
      drop: 'Praznjenje',
      coolingEnd: 'Konec hlajenja',
    },
    live: {
      targetLegend: 'Cilj: {name}',
    },
  },
} satisfies typeof enGB
