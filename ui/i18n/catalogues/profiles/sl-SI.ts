// The coffee profiles screen and its dialogs: Slovenian.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Ni shranjenih profilov. Dokončajte praženje in ga shranite kot profil.',
    active: 'Aktiven',
    archived: 'Arhiviran',
    pendingSync: 'Čaka na sinhronizacijo',
    cols: {
      name: 'Profil',
      chargeTemp: 'Polnjenje',
      dropTemp: 'Praznjenje',
      devTime: 'Čas razvoja',
      firstCrack: 'Prvi pok',
      targetLoss: 'Ciljna izguba',
      created: 'Ustvarjeno',
      status: 'Stanje',
    },
    detail: {
      greenWeight: 'Teža zelene kave',
      agtronWhole: 'Agtron zrna',
      agtronGround: 'Agtron mleta',
      curveTitle: 'Ciljna krivulja',
      noCurveTitle: 'Ni shranjene krivulje',
      noCurveBody:
        'Ta profil hrani le ciljne vrednosti, ne celotne krivulje praženja. Shranite profil iz dokončanega praženja, da zajamete njegovo krivuljo.',
    },
    saveAs: {
      title: 'Shrani kot profil kave',
      blurb:
        'Zajemite dejansko krivuljo tega praženja kot profil za ponovno uporabo. Prihodnja praženja te kave ji lahko sledijo.',
      name: 'Ime profila',
      description: 'Opombe (neobvezno)',
      preview: 'Krivulja za shranjevanje',
      chargeTemp: 'Temp. polnjenja',
      dropTemp: 'Temp. praznjenja',
      firstCrack: 'Prvi pok',
      devTime: 'Čas razvoja',
      greenWeight: 'Teža zelene kave',
      targetLoss: 'Ciljna izguba',
      save: 'Shrani profil',
      nameCoffee: 'Profil {coffee}',
      nameRoast: 'Profil iz praženja {id}',
      nameNone: 'Shranjen profil',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Išči profile',
      statusAll: 'Vsa stanja',
      sortAll: 'Razvrsti',
    },
    status: {
      active: 'Aktiven',
      archived: 'Arhiviran',
    },
    sort: {
      newest: 'Najprej najnovejši',
      name: 'Ime A–Ž',
    },
  },
} satisfies typeof enGB
