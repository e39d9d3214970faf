// The roasts screen and its dialogs: Lithuanian.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Baigtų skrudinimų dar nėra. Pradėkite skrudinimą iš tvarkaraščio.',
    filters: {
      searchPlaceholder: 'Ieškoti skrudinimų…',
      coffeeAll: 'Visos kavos',
      operatorAll: 'Visi operatoriai',
      machineAll: 'Visos mašinos',
      profileAll: 'Visi profiliai',
    },
    cols: {
      batch: 'Partija',
      date: 'Data',
      coffee: 'Kava',
      profile: 'Profilis',
      machine: 'Mašina',
      operator: 'Operatorius',
      in: 'Įdėta',
      out: 'Išimta',
      loss: 'Nuostolis',
      duration: 'Trukmė',
      score: 'Balai',
    },
    detail: {
      noCurveTitle: 'Skrudinimo kreivė neįrašyta',
      noCurveBody:
        'Šis skrudinimas neturi temperatūros duomenų. Kreivės įrašomos, kai skrudinama prijungta mašina arba įtaisytuoju simuliatoriumi.',
      turningPoint: 'Lūžio taškas',
      totalTime: 'Bendras laikas',
      devRatio: 'Vystymo santykis',
      notes: 'Pastabos',
      targetMissing: 'Tikslo {name} šiame kompiuteryje nebėra.',
      targetLoading: 'Įkeliamas tikslas {name}…',
      compare: 'Palyginti',
      compareTitle: 'Palyginti skrudinimus',
      compareScopeAll: 'Visi šios kavos skrudinimai',
      compareScopeMachine: 'Paskutiniai {count} šioje mašinoje',
      compareScopeRecent: 'Naujausi: {count}',
      compareShowRecent: 'Tik naujausi',
      compareShowAll: 'Rodyti visus ({count})',
      compareEmpty: 'Kitų šios kavos skrudinimų dar nėra.',
      compareProfileTag: 'Atskaitos profilis',
      compareLimit:
        'Lyginant iki {max} kreivių grafikas lieka įskaitomas. Atžymėkite vieną, kad pakeistumėte.',
      untitled: 'Skrudinimas be pavadinimo',
    },
    events: 'Įvykiai',
    saveAsProfile: 'Išsaugoti kaip profilį',
    addCupping: 'Pridėti degustaciją',
  },
  roast: {
    events: {
      charge: 'Įkrovimas',
      dryEnd: 'Džiovinimo pabaiga',
      firstCrackStart: 'Pirmasis traškėjimas',
      firstCrackEnd: 'Pirmojo traškėjimo pabaiga',
      secondCrackStart: 'Antrasis traškėjimas',
      secondCrackEnd: 'Antrojo traškėjimo pabaiga',
      drop: 'Išpylimas',
      coolingEnd: 'Aušinimo pabaiga',
    },
    live: {
      targetLegend: 'Tikslas: {name}',
    },
  },
} satisfies typeof enGB
