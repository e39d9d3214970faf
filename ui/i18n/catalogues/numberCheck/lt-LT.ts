// The number fields' refusals and the weigh-out check: Lithuanian (Lithuania).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Tai ne skaičius: rašykite, pvz., {example}',
    whole: 'Įveskite sveikąjį skaičių',
    above: 'Turi būti didesnis nei {min}',
    atLeast: 'Turi būti ne mažiau kaip {min}',
    atMost: 'Turi būti ne daugiau kaip {max}',
    minOverMax: 'Minimumas ({min}) viršija maksimumą ({max})',
    year: 'Įveskite metus keturiais skaitmenimis, pvz., 2025',
    roastedAboveZero: 'Skrudintas svoris turi būti didesnis nei 0',
    greenAboveZero: 'Skrudinimo nuostoliui reikia didesnio nei 0 žaliosios kavos svorio',
    roastedOverGreen: 'Skrudintas svoris negali viršyti įdėtos žaliosios kavos svorio ({green})',
    overStock: '{entered} kg yra daugiau, nei yra partijoje ({stock} kg)',
    farOffTarget: '{entered} kg nuo tikslo ({target} kg) skiriasi daugiau nei {share} %',
    confirmTitle: 'Patikrinkite svorį',
    confirmAnyway: 'Vis tiek pažymėti partiją pasverta su {entered} kg?',
    correct: 'Taisyti',
    confirm: 'Patvirtinti',
  },
} satisfies typeof enGB
