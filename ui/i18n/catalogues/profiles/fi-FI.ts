// The coffee profiles screen and its dialogs: Finnish.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Ei tallennettuja profiileja. Vie paahto loppuun ja tallenna se profiiliksi.',
    active: 'Aktiivinen',
    archived: 'Arkistoitu',
    pendingSync: 'Odottaa synkronointia',
    cols: {
      name: 'Profiili',
      chargeTemp: 'Panostus',
      dropTemp: 'Pudotus',
      devTime: 'Kehitysaika',
      firstCrack: 'Ensimmäinen poksahdus',
      targetLoss: 'Tavoitehävikki',
      created: 'Luotu',
      status: 'Tila',
    },
    detail: {
      greenWeight: 'Raakapaino',
      agtronWhole: 'Agtron kokonainen',
      agtronGround: 'Agtron jauhettu',
      curveTitle: 'Tavoitekäyrä',
      noCurveTitle: 'Ei tallennettua käyrää',
      noCurveBody:
        'Tämä profiili tallentaa vain tavoitearvot, ei koko paahtokäyrää. Tallenna profiili valmiista paahdosta, niin sen käyrä tallentuu.',
    },
    saveAs: {
      title: 'Tallenna kahviprofiiliksi',
      blurb:
        'Tallenna tämän paahdon todellinen käyrä uudelleenkäytettäväksi profiiliksi. Tämän kahvin tulevat paahdot voivat seurata sitä.',
      name: 'Profiilin nimi',
      description: 'Muistiinpanot (valinnainen)',
      preview: 'Tallennettava käyrä',
      chargeTemp: 'Panostuslämpö',
      dropTemp: 'Pudotuslämpö',
      firstCrack: 'Ensimmäinen poksahdus',
      devTime: 'Kehitysaika',
      greenWeight: 'Raakapaino',
      targetLoss: 'Tavoitehävikki',
      save: 'Tallenna profiili',
      nameCoffee: '{coffee} – profiili',
      nameRoast: 'Profiili paahdosta {id}',
      nameNone: 'Tallennettu profiili',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Hae profiileja',
      statusAll: 'Kaikki tilat',
      sortAll: 'Lajittele',
    },
    status: {
      active: 'Aktiivinen',
      archived: 'Arkistoitu',
    },
    sort: {
      newest: 'Uusimmat ensin',
      name: 'Nimi A–Ö',
    },
  },
} satisfies typeof enGB
