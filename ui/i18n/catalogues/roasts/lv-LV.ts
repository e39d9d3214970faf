// The roasts screen and its dialogs: Latvian.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Pabeigtu grauzdējumu vēl nav. Sāciet grauzdēšanu no grafika.',
    filters: {
      searchPlaceholder: 'Meklēt grauzdējumus…',
      coffeeAll: 'Visas kafijas',
      operatorAll: 'Visi operatori',
      machineAll: 'Visas iekārtas',
      profileAll: 'Visi profili',
    },
    cols: {
      batch: 'Partija',
      date: 'Datums',
      coffee: 'Kafija',
      profile: 'Profils',
      machine: 'Iekārta',
      operator: 'Operators',
      in: 'Ievadīts',
      out: 'Izvadīts',
      loss: 'Zudums',
      duration: 'Ilgums',
      score: 'Vērtējums',
    },
    detail: {
      noCurveTitle: 'Grauzdēšanas līkne nav ierakstīta',
      noCurveBody:
        'Šim grauzdējumam nav temperatūras datu. Līknes tiek ierakstītas, kad grauzdē ar pievienotu iekārtu vai iebūvēto simulatoru.',
      turningPoint: 'Pagrieziena punkts',
      totalTime: 'Kopējais laiks',
      devRatio: 'Attīstības attiecība',
      notes: 'Piezīmes',
      targetMissing: 'Mērķis {name} vairs nav šajā datorā.',
      targetLoading: 'Ielādē mērķi {name}…',
      compare: 'Salīdzināt',
      compareTitle: 'Salīdzināt grauzdējumus',
      compareScopeAll: 'Visi šīs kafijas grauzdējumi',
      compareScopeMachine: 'Pēdējie {count} šajā iekārtā',
      compareScopeRecent: 'Jaunākie: {count}',
      compareShowRecent: 'Tikai jaunākie',
      compareShowAll: 'Rādīt visus ({count})',
      compareEmpty: 'Citu šīs kafijas grauzdējumu vēl nav.',
      compareProfileTag: 'Atsauces profils',
      compareLimit:
        'Salīdzinot līdz {max} līknēm, grafiks paliek pārskatāms. Noņemiet vienas atlasi, lai apmainītu.',
      untitled: 'Grauzdējums bez nosaukuma',
    },
    events: 'Notikumi',
    saveAsProfile: 'Saglabāt kā profilu',
    addCupping: 'Pievienot degustāciju',
  },
  roast: {
    events: {
      charge: 'Iebēršana',
      dryEnd: 'Žāvēšanas beigas',
      firstCrackStart: 'Pirmais krakšķis',
      firstCrackEnd: 'Pirmā krakšķa beigas',
      secondCrackStart: 'Otrais krakšķis',
      secondCrackEnd: 'Otrā krakšķa beigas',
      drop: 'Izbēršana',
      coolingEnd: 'Dzesēšanas beigas',
    },
    live: {
      targetLegend: 'Mērķis: {name}',
    },
  },
} satisfies typeof enGB
