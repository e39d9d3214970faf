// The coffee profiles screen and its dialogs: Latvian.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Nav saglabātu profilu. Pabeidziet grauzdēšanu un saglabājiet to kā profilu.',
    active: 'Aktīvs',
    archived: 'Arhivēts',
    pendingSync: 'Gaida sinhronizāciju',
    cols: {
      name: 'Profils',
      chargeTemp: 'Iebēršana',
      dropTemp: 'Izbēršana',
      devTime: 'Attīstības laiks',
      firstCrack: 'Pirmais krakšķis',
      targetLoss: 'Mērķa zudums',
      created: 'Izveidots',
      status: 'Statuss',
    },
    detail: {
      greenWeight: 'Zaļās kafijas svars',
      agtronWhole: 'Agtron veselas',
      agtronGround: 'Agtron maltas',
      curveTitle: 'Mērķa līkne',
      noCurveTitle: 'Nav saglabātas līknes',
      noCurveBody:
        'Šis profils glabā tikai mērķa vērtības, nevis pilnu grauzdēšanas līkni. Saglabājiet profilu no pabeigta grauzdējuma, lai iegūtu tā līkni.',
    },
    saveAs: {
      title: 'Saglabāt kā kafijas profilu',
      blurb:
        'Saglabājiet šī grauzdējuma faktisko līkni kā atkārtoti izmantojamu profilu. Nākamie šīs kafijas grauzdējumi varēs tai sekot.',
      name: 'Profila nosaukums',
      description: 'Piezīmes (neobligāti)',
      preview: 'Saglabājamā līkne',
      chargeTemp: 'Iebēršanas temp.',
      dropTemp: 'Izbēršanas temp.',
      firstCrack: 'Pirmais krakšķis',
      devTime: 'Attīstības laiks',
      greenWeight: 'Zaļās kafijas svars',
      targetLoss: 'Mērķa zudums',
      save: 'Saglabāt profilu',
      nameCoffee: '{coffee} profils',
      nameRoast: 'Profils no grauzdējuma {id}',
      nameNone: 'Saglabāts profils',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Meklēt profilus',
      statusAll: 'Visi statusi',
      sortAll: 'Kārtot',
    },
    status: {
      active: 'Aktīvs',
      archived: 'Arhivēts',
    },
    sort: {
      newest: 'Jaunākie vispirms',
      name: 'Nosaukums A–Z',
    },
  },
} satisfies typeof enGB
