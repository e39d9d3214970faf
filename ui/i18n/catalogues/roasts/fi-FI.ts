// The roasts screen and its dialogs: Finnish.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: 'Ei vielä valmiita paahtoja. Aloita paahto aikataulusta.',
    filters: {
      searchPlaceholder: 'Hae paahtoja…',
      coffeeAll: 'Kaikki kahvit',
      operatorAll: 'Kaikki käyttäjät',
      machineAll: 'Kaikki koneet',
      profileAll: 'Kaikki profiilit',
    },
    cols: {
      batch: 'Erä',
      date: 'Päivä',
      coffee: 'Kahvi',
      profile: 'Profiili',
      machine: 'Kone',
      operator: 'Käyttäjä',
      in: 'Sisään',
      out: 'Ulos',
      loss: 'Hävikki',
      duration: 'Kesto',
      score: 'Pisteet',
    },
    detail: {
      noCurveTitle: 'Paahtokäyrää ei tallennettu',
      noCurveBody:
        'Tällä paahdolla ei ole lämpötilatietoja. Käyrät tallentuvat, kun paahto ajetaan liitetyllä koneella tai sisäänrakennetulla simulaattorilla.',
      turningPoint: 'Käännekohta',
      totalTime: 'Kokonaisaika',
      devRatio: 'Kehityssuhde',
      notes: 'Muistiinpanot',
      targetMissing: 'Tavoite {name} ei ole enää tällä tietokoneella.',
      targetLoading: 'Ladataan tavoitetta {name}…',
      compare: 'Vertaa',
      compareTitle: 'Vertaa paahtoja',
      compareScopeAll: 'Kaikki tämän kahvin paahdot',
      compareScopeMachine: 'Viimeiset {count} tällä koneella',
      compareScopeRecent: '{count} uusinta',
      compareShowRecent: 'Vain uusimmat',
      compareShowAll: 'Näytä kaikki ({count})',
      compareEmpty: 'Tästä kahvista ei ole vielä muita paahtoja.',
      compareProfileTag: 'Vertailuprofiili',
      compareLimit:
        'Enintään {max} käyrää pitää kaavion luettavana. Poista yhden valinta vaihtaaksesi.',
      untitled: 'Nimetön paahto',
    },
    events: 'Tapahtumat',
    saveAsProfile: 'Tallenna profiiliksi',
    addCupping: 'Lisää kuppaus',
  },
  roast: {
    events: {
      charge: 'Panostus',
      dryEnd: 'Kuivumisen loppu',
      firstCrackStart: 'Ensimmäinen poksahdus',
      firstCrackEnd: 'Ensimmäisen poksahduksen loppu',
      secondCrackStart: 'Toinen poksahdus',
      secondCrackEnd: 'Toisen poksahduksen loppu',
      drop: 'Pudotus',
      coolingEnd: 'Jäähdytyksen loppu',
    },
    live: {
      targetLegend: 'Tavoite: {name}',
    },
  },
} satisfies typeof enGB
