// The roasts screen and its dialogs: Dutch.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Nog geen voltooide brandingen. Start een branding vanuit de planning.',
    filters: {
      searchPlaceholder: 'Brandingen zoeken…',
      coffeeAll: 'Alle koffies',
      operatorAll: 'Alle operators',
      machineAll: 'Alle machines',
      profileAll: 'Alle profielen',
    },
    cols: {
      batch: 'Batch',
      date: 'Datum',
      coffee: 'Koffie',
      profile: 'Profiel',
      machine: 'Machine',
      operator: 'Operator',
      in: 'In',
      out: 'Uit',
      loss: 'Verlies',
      duration: 'Duur',
      score: 'Score',
    },
    detail: {
      noCurveTitle: 'Geen brandcurve vastgelegd',
      noCurveBody:
        'Deze branding heeft geen temperatuurgegevens. Curves worden vastgelegd als de branding loopt met een verbonden machine of de ingebouwde simulator.',
      turningPoint: 'Keerpunt',
      totalTime: 'Totale tijd',
      devRatio: 'Ontwikkelingsratio',
      notes: 'Notities',
      targetMissing: 'Doel {name} staat niet meer op deze computer.',
      targetLoading: 'Doel {name} wordt geladen…',
      compare: 'Vergelijken',
      compareTitle: 'Brandingen vergelijken',
      compareScopeAll: 'Alle brandingen van deze koffie',
      compareScopeMachine: 'Laatste {count} op deze machine',
      compareScopeRecent: '{count} meest recente',
      compareShowRecent: 'Alleen recente',
      compareShowAll: 'Alles tonen ({count})',
      compareEmpty: 'Nog geen andere brandingen van deze koffie.',
      compareProfileTag: 'Referentieprofiel',
      compareLimit:
        'Tot {max} curves vergelijken houdt de grafiek leesbaar. Deselecteer er een om te wisselen.',
      untitled: 'Naamloze branding',
    },
    events: 'Gebeurtenissen',
    saveAsProfile: 'Opslaan als profiel',
    addCupping: 'Cupping toevoegen',
  },
  roast: {
    events: {
      charge: 'Vullen',
      dryEnd: 'Einde drogen',
      firstCrackStart: 'Eerste crack',
      firstCrackEnd: 'Einde eerste crack',
      secondCrackStart: 'Tweede crack',
      secondCrackEnd: 'Einde tweede crack',
      drop: 'Lossen',
      coolingEnd: 'Einde koelen',
    },
    live: {
      targetLegend: 'Doel: {name}',
    },
  },
} satisfies typeof enGB
