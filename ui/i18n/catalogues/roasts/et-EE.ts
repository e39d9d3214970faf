// The roasts screen and its dialogs: Estonian.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Lõpetatud röstimisi veel pole. Alusta röstimist ajakavast.',
    filters: {
      searchPlaceholder: 'Otsi röstimisi…',
      coffeeAll: 'Kõik kohvid',
      operatorAll: 'Kõik operaatorid',
      machineAll: 'Kõik masinad',
      profileAll: 'Kõik profiilid',
    },
    cols: {
      batch: 'Partii',
      date: 'Kuupäev',
      coffee: 'Kohv',
      profile: 'Profiil',
      machine: 'Masin',
      operator: 'Operaator',
      in: 'Sisse',
      out: 'Välja',
      loss: 'Kadu',
      duration: 'Kestus',
      score: 'Hinne',
    },
    detail: {
      noCurveTitle: 'Röstikõverat ei salvestatud',
      noCurveBody:
        'Sellel röstimisel pole temperatuuriandmeid. Kõverad salvestatakse, kui röstimine käib ühendatud masina või sisseehitatud simulaatoriga.',
      turningPoint: 'Pöördepunkt',
      totalTime: 'Koguaeg',
      devRatio: 'Arendussuhe',
      notes: 'Märkmed',
      targetMissing: 'Sihtmärki {name} pole enam selles arvutis.',
      targetLoading: 'Sihtmärgi {name} laadimine…',
      compare: 'Võrdle',
      compareTitle: 'Võrdle röstimisi',
      compareScopeAll: 'Kõik selle kohvi röstimised',
      compareScopeMachine: 'Viimased {count} selles masinas',
      compareScopeRecent: '{count} viimast',
      compareShowRecent: 'Ainult viimased',
      compareShowAll: 'Näita kõiki ({count})',
      compareEmpty: 'Selle kohvi muid röstimisi veel pole.',
      compareProfileTag: 'Võrdlusprofiil',
      compareLimit: 'Kuni {max} kõverat hoiab graafiku loetavana. Vahetamiseks tühista ühe valik.',
      untitled: 'Nimetu röstimine',
    },
    events: 'Sündmused',
    saveAsProfile: 'Salvesta profiilina',
    addCupping: 'Lisa degusteerimine',
  },
  roast: {
    events: {
      charge: 'Laadimine',
      dryEnd: 'Kuivamise lõpp',
      firstCrackStart: 'Esimene praksatus',
      firstCrackEnd: 'Esimese praksatuse lõpp',
      secondCrackStart: 'Teine praksatus',
      secondCrackEnd: 'Teise praksatuse lõpp',
      drop: 'Väljalaskmine',
      coolingEnd: 'Jahutuse lõpp',
    },
    live: {
      targetLegend: 'Sihtmärk: {name}',
    },
  },
} satisfies typeof enGB
