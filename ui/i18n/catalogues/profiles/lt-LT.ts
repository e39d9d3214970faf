// The coffee profiles screen and its dialogs: Lithuanian.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Išsaugotų profilių nėra. Užbaikite skrudinimą ir išsaugokite jį kaip profilį.',
    active: 'Aktyvus',
    archived: 'Archyvuotas',
    pendingSync: 'Laukia sinchronizavimo',
    cols: {
      name: 'Profilis',
      chargeTemp: 'Įkrovimas',
      dropTemp: 'Išpylimas',
      devTime: 'Vystymo laikas',
      firstCrack: 'Pirmasis traškėjimas',
      targetLoss: 'Tikslinis nuostolis',
      created: 'Sukurta',
      status: 'Būsena',
    },
    detail: {
      greenWeight: 'Žaliųjų svoris',
      agtronWhole: 'Agtron pupelės',
      agtronGround: 'Agtron malta',
      curveTitle: 'Tikslinė kreivė',
      noCurveTitle: 'Išsaugotos kreivės nėra',
      noCurveBody:
        'Šis profilis saugo tik tikslines vertes, o ne visą skrudinimo kreivę. Išsaugokite profilį iš baigto skrudinimo, kad užfiksuotumėte jo kreivę.',
    },
    saveAs: {
      title: 'Išsaugoti kaip kavos profilį',
      blurb:
        'Užfiksuokite tikrąją šio skrudinimo kreivę kaip pakartotinai naudojamą profilį. Būsimi šios kavos skrudinimai galės jos laikytis.',
      name: 'Profilio pavadinimas',
      description: 'Pastabos (neprivaloma)',
      preview: 'Išsaugoma kreivė',
      chargeTemp: 'Įkrovimo temp.',
      dropTemp: 'Išpylimo temp.',
      firstCrack: 'Pirmasis traškėjimas',
      devTime: 'Vystymo laikas',
      greenWeight: 'Žaliųjų svoris',
      targetLoss: 'Tikslinis nuostolis',
      save: 'Išsaugoti profilį',
      nameCoffee: '{coffee} profilis',
      nameRoast: 'Profilis iš skrudinimo {id}',
      nameNone: 'Išsaugotas profilis',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Ieškoti profilių',
      statusAll: 'Visos būsenos',
      sortAll: 'Rikiuoti',
    },
    status: {
      active: 'Aktyvus',
      archived: 'Archyvuotas',
    },
    sort: {
      newest: 'Naujausi pirmiau',
      name: 'Pavadinimas A–Ž',
    },
  },
} satisfies typeof enGB
