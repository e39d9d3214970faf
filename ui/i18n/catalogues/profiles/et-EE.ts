// The coffee profiles screen and its dialogs: Estonian.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Salvestatud profiile pole. Lõpeta röstimine ja salvesta see profiilina.',
    active: 'Aktiivne',
    archived: 'Arhiveeritud',
    pendingSync: 'Ootab sünkroonimist',
    cols: {
      name: 'Profiil',
      chargeTemp: 'Laadimine',
      dropTemp: 'Väljalaskmine',
      devTime: 'Arendusaeg',
      firstCrack: 'Esimene praksatus',
      targetLoss: 'Sihtkadu',
      created: 'Loodud',
      status: 'Olek',
    },
    detail: {
      greenWeight: 'Rohelise kaal',
      agtronWhole: 'Agtron terve',
      agtronGround: 'Agtron jahvatatud',
      curveTitle: 'Sihtkõver',
      noCurveTitle: 'Salvestatud kõverat pole',
      noCurveBody:
        'See profiil salvestab ainult sihtväärtused, mitte terve röstikõvera. Kõvera jäädvustamiseks salvesta profiil lõpetatud röstimisest.',
    },
    saveAs: {
      title: 'Salvesta kohviprofiilina',
      blurb:
        'Jäädvusta selle röstimise tegelik kõver korduvkasutatava profiilina. Selle kohvi edaspidised röstimised saavad seda järgida.',
      name: 'Profiili nimi',
      description: 'Märkmed (valikuline)',
      preview: 'Salvestatav kõver',
      chargeTemp: 'Laadimise temp.',
      dropTemp: 'Väljalaske temp.',
      firstCrack: 'Esimene praksatus',
      devTime: 'Arendusaeg',
      greenWeight: 'Rohelise kaal',
      targetLoss: 'Sihtkadu',
      save: 'Salvesta profiil',
      nameCoffee: '{coffee} profiil',
      nameRoast: 'Profiil röstimisest {id}',
      nameNone: 'Salvestatud profiil',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Otsi profiile',
      statusAll: 'Kõik olekud',
      sortAll: 'Sordi',
    },
    status: {
      active: 'Aktiivne',
      archived: 'Arhiveeritud',
    },
    sort: {
      newest: 'Uuemad enne',
      name: 'Nimi A–Z',
    },
  },
} satisfies typeof enGB
