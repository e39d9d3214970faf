// The number fields' refusals and the weigh-out check: Estonian (Estonia).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'See pole arv: kirjutage näiteks {example}',
    whole: 'Sisestage täisarv',
    above: 'Peab olema suurem kui {min}',
    atLeast: 'Peab olema vähemalt {min}',
    atMost: 'Tohib olla kõige rohkem {max}',
    minOverMax: 'Miinimum ({min}) on suurem kui maksimum ({max})',
    year: 'Sisestage aasta neljakohalisena, näiteks 2025',
    roastedAboveZero: 'Röstitud kaal peab olema suurem kui 0',
    greenAboveZero: 'Röstikao jaoks peab toorkohvi kaal olema suurem kui 0',
    roastedOverGreen: 'Röstitud kaal ei saa ületada sisse kaalutud toorkohvi kaalu ({green})',
    overStock: '{entered} kg on rohkem, kui partiis on ({stock} kg)',
    farOffTarget: '{entered} kg erineb sihtkaalust {target} kg rohkem kui {share}%',
    confirmTitle: 'Kontrollige kaalu',
    confirmAnyway: 'Kas märkida partii siiski {entered} kg-ga kaalutuks?',
    correct: 'Paranda',
    confirm: 'Kinnita',
  },
} satisfies typeof enGB
