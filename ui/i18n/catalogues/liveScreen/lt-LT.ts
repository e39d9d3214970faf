// The live roast screen's texts: the charge banner and the DROP dialog (Lithuanian).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Paleista automatiškai',
    detail:
      'Įkrovą aptikome {time} ({delta}°{unit} šuolis nuo {baseline}°{unit}). Jei reikia, pakoreguokite.',
    adjust: 'Koreguoti',
    gotIt: 'Supratau',
  },
  dropDialog: {
    title: 'Pasverkite skrudinimą',
    text: 'Įveskite skrudintą svorį, kad uždarytumėte partiją ir perkeltumėte ją į skrudintos kavos atsargas.',
    greenIn: 'Žalia įdėta',
    greenInvalid: 'Įveskite didesnį nei 0 svorį',
    roastedOut: 'Skrudinta išimta',
    loss: '{pct} % skrudinimo nuostolis',
    agtronWhole: 'Agtron pupelės',
    agtronGround: 'Agtron malta',
    notes: 'Pastabos',
    skip: 'Kol kas praleisti',
    save: 'Išsaugoti ir baigti',
    saveFailed: 'Skrudinimas neišsaugotas: {reason}. Jis išlaikytas; bandykite dar kartą.',
  },
  interruptedRoast: {
    title: 'Skrudinimas buvo nutrauktas',
    text: 'Brovika užsidarė vykstant skrudinimui. Jo kreivė ir įvykiai išsaugoti iki {elapsed} po įkrovos. Užbaikite skrudinimą, kad jį pasvertumėte ir išsaugotumėte, arba jo atsisakykite.',
    charged: 'Įkrauta {time}',
    noDrop: 'Iškrova nebuvo pažymėta: ji nustatoma pagal paskutinį rodmenį.',
    finish: 'Užbaigti skrudinimą',
    discard: 'Atsisakyti skrudinimo',
    discardFailed: 'Skrudinimo atsisakyti nepavyko: {reason}',
  },
} satisfies typeof enGB
