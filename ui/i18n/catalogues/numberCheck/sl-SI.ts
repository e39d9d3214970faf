// The number fields' refusals and the weigh-out check: Slovenian (Slovenia).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'To ni število: zapišite ga kot {example}',
    whole: 'Vnesite celo število',
    above: 'Mora biti večje od {min}',
    atLeast: 'Mora biti vsaj {min}',
    atMost: 'Sme biti največ {max}',
    minOverMax: 'Najmanjša vrednost ({min}) je večja od največje ({max})',
    year: 'Vnesite leto s štirimi števkami, na primer 2025',
    roastedAboveZero: 'Teža pražene kave mora biti večja od 0',
    greenAboveZero: 'Izguba pri praženju zahteva težo zelene kave, večjo od 0',
    roastedOverGreen: 'Teža pražene kave ne sme presegati teže vnesene zelene kave ({green})',
    overStock: '{entered} kg je več, kot ga vsebuje lot ({stock} kg)',
    farOffTarget: '{entered} kg od cilja {target} kg odstopa za več kot {share} %',
    confirmTitle: 'Preverite težo',
    confirmAnyway: 'Vseeno označiti šaržo kot stehtano s {entered} kg?',
    correct: 'Popravi',
    confirm: 'Potrdi',
  },
} satisfies typeof enGB
