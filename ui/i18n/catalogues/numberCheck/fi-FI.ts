// The number fields' refusals and the weigh-out check: Finnish (Finland).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Ei ole luku: kirjoita esimerkiksi {example}',
    whole: 'Syötä kokonaisluku',
    above: 'Täytyy olla yli {min}',
    atLeast: 'Täytyy olla vähintään {min}',
    atMost: 'Saa olla enintään {max}',
    minOverMax: 'Minimi ({min}) on suurempi kuin maksimi ({max})',
    year: 'Syötä vuosi neljällä numerolla, esimerkiksi 2025',
    roastedAboveZero: 'Paahdetun painon täytyy olla yli 0',
    greenAboveZero: 'Paahtohävikki vaatii raakakahvin painoksi yli 0',
    roastedOverGreen: 'Paahdettu paino ei voi ylittää sisään punnittua raakakahvia ({green})',
    overStock: '{entered} kg on enemmän kuin erässä on ({stock} kg)',
    farOffTarget: '{entered} kg poikkeaa tavoitteesta {target} kg yli {share} %',
    confirmTitle: 'Tarkista paino',
    confirmAnyway: 'Merkitäänkö erä silti punnituksi painolla {entered} kg?',
    correct: 'Korjaa',
    confirm: 'Vahvista',
  },
} satisfies typeof enGB
