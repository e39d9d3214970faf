// The coffee profiles screen and its dialogs: Dutch.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Geen opgeslagen profielen. Voltooi een branding en sla die op als profiel.',
    active: 'Actief',
    archived: 'Gearchiveerd',
    pendingSync: 'Wacht op synchronisatie',
    cols: {
      name: 'Profiel',
      chargeTemp: 'Vullen',
      dropTemp: 'Lossen',
      devTime: 'Ontwikkeltijd',
      firstCrack: 'Eerste crack',
      targetLoss: 'Doelverlies',
      created: 'Gemaakt',
      status: 'Status',
    },
    detail: {
      greenWeight: 'Groen gewicht',
      agtronWhole: 'Agtron heel',
      agtronGround: 'Agtron gemalen',
      curveTitle: 'Doelcurve',
      noCurveTitle: 'Geen opgeslagen curve',
      noCurveBody:
        'Dit profiel bewaart alleen doelwaarden, geen volledige brandcurve. Sla een profiel op vanuit een voltooide branding om de curve vast te leggen.',
    },
    saveAs: {
      title: 'Opslaan als koffieprofiel',
      blurb:
        'Leg de werkelijke curve van deze branding vast als herbruikbaar profiel. Volgende brandingen van deze koffie kunnen die volgen.',
      name: 'Profielnaam',
      description: 'Notities (optioneel)',
      preview: 'Op te slaan curve',
      chargeTemp: 'Vultemp.',
      dropTemp: 'Lostemp.',
      firstCrack: 'Eerste crack',
      devTime: 'Ontwikkeltijd',
      greenWeight: 'Groen gewicht',
      targetLoss: 'Doelverlies',
      save: 'Profiel opslaan',
      nameCoffee: 'Profiel {coffee}',
      nameRoast: 'Profiel van branding {id}',
      nameNone: 'Opgeslagen profiel',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Profielen zoeken',
      statusAll: 'Alle statussen',
      sortAll: 'Sorteren',
    },
    status: {
      active: 'Actief',
      archived: 'Gearchiveerd',
    },
    sort: {
      newest: 'Nieuwste eerst',
      name: 'Naam A–Z',
    },
  },
} satisfies typeof enGB
