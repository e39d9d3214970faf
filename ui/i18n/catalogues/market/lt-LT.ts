// The marketplace texts: Lithuanian (Lithuania).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Parduoti',
    sellTooltip: 'Pateikti šią partiją Kalvetra prekyvietėje.',
    connectPrompt:
      'Pardavimo skelbimai pateikiami Kalvetra. Prijunkite Brovika prie savo Kalvetra paskyros, kad paskelbtumėte šią partiją.',
    offlinePrompt:
      'Dirbate neprisijungę. Vėl prisijunkite prie Kalvetra, kad pateiktumėte šią partiją.',
    connect: 'Prisijungti prie Kalvetra',
    reconnect: 'Prisijungti iš naujo',
    lot: 'Partija',
    onHand: 'sandėlyje',
    lotNotSynced:
      'Ši partija dar nepasiekė Kalvetra. Ji turi būti sinchronizuota, kad galėtumėte ją pateikti prekyvietėje. Stebėkite antraštėje laukiančio sinchronizavimo žymą — kai ji dings, grįžkite ir pateikite partiją.',
    success: 'Jūsų partija dabar pateikta Kalvetra prekyvietėje. Pirkėjai ją mato iš karto.',
    weight: 'Svoris',
    pricePerKg: 'Kaina už kg',
    exceeds: 'Iš šios partijos galite pateikti ne daugiau kaip {onHand} kg.',
    availableFrom: 'Prieinama nuo',
    availableFromHint:
      'Palikite tuščią, jei prekė prieinama iš karto. Pasirinkite būsimą datą, jei krovinys gabenamas ar parduodamas išankstiniu sandoriu.',
    clearDate: 'Išvalyti datą',
    notes: 'Pastabos pirkėjams',
    notesPlaceholder: 'Neprivaloma. Degustacijos pastabos, pakuotė, siuntimo galimybės ir pan.',
    submit: 'Pateikti parduoti',
  },
  inMarket: {
    title: 'Pateikta prekyvietėje',
    refresh: 'Atnaujinti',
    error: 'Nepavyko įkelti jūsų skelbimų. Bandykite dar kartą.',
    offlineHint:
      'Vėl prisijunkite prie Kalvetra, kad matytumėte savo aktyvius prekyvietės skelbimus.',
    cols: {
      bean: 'Kava',
      available: 'Prieinama',
      price: 'Kaina',
      shipsFrom: 'Siunčiama nuo',
      sold: 'Parduota',
    },
    availableNow: 'Prieinama dabar',
    withdraw: 'Atšaukti',
    withdrawTooltip: 'Pašalinti šį skelbimą iš prekyvietės. Svoris grįžta į jūsų atsargas.',
  },
  buyGreen: {
    filters: {
      search: 'Ieškoti kavos, kilmės, gamintojo…',
      allOrigins: 'Visos kilmės šalys',
      allProcesses: 'Visi apdorojimo būdai',
      allShipFrom: 'Visos siuntimo šalys',
    },
    loading: 'Įkeliama…',
    refresh: 'Atnaujinti',
    notPairedHint:
      'Naršyti nemokama. Susiekite Brovika su Kalvetra, kad galėtumėte įsigyti partiją.',
    error: 'Nepavyko įkelti skelbimų. Netrukus bandykite dar kartą.',
    cols: {
      coffee: 'Kava',
      origin: 'Kilmė',
      process: 'Apdorojimas',
      sca: 'SCA',
      available: 'Prieinama',
      price: 'Kaina',
    },
    procureAction: 'Įsigyti',
    empty:
      'Šiuo metu jūsų filtrus atitinkančių skelbimų nėra. Užsukite vėliau arba išplėskite paiešką Kalvetra.',
    emptyNotPaired:
      'Prijunkite Brovika prie Kalvetra paskyros, kad matytumėte aktualius prekyvietės skelbimus.',
    procure: {
      connectPrompt:
        'Įsigyjant užsakymas pardavėjui siunčiamas per Kalvetra. Pirmiausia prijunkite Brovika prie savo Kalvetra paskyros.',
      offlinePrompt:
        'Dirbate neprisijungę. Vėl prisijunkite prie Kalvetra, kad pateiktumėte šį užsakymą.',
      connect: 'Prisijungti prie Kalvetra',
      reconnect: 'Prisijungti iš naujo',
      available: 'Prieinama',
      price: 'Kaina',
      success:
        'Užsakymas išsiųstas į Kalvetra. Pardavėjas patvirtins siuntimo informaciją savo pusėje.',
      amount: 'Kiek pirkti',
      exceeds: 'Šioje partijoje prieinama tik {kg} kg.',
      estimatedTotal: 'Numatoma bendra suma',
      notes: 'Pastabos pardavėjui',
      notesPlaceholder:
        'Neprivaloma. Viskas, ką pardavėjas turėtų žinoti apie pristatymą, pakuotę ar mėginius.',
      submit: 'Pateikti užsakymą',
    },
  },
} satisfies typeof enGB
