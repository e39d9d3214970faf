// The number fields' refusals and the weigh-out check: Slovak (Slovakia).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: 'Nie je to číslo: napíšte ho ako {example}',
    whole: 'Zadajte celé číslo',
    above: 'Musí byť väčšie ako {min}',
    atLeast: 'Musí byť aspoň {min}',
    atMost: 'Môže byť najviac {max}',
    minOverMax: 'Minimum ({min}) je väčšie ako maximum ({max})',
    year: 'Zadajte rok štyrmi číslicami, napríklad 2025',
    roastedAboveZero: 'Hmotnosť praženej kávy musí byť väčšia ako 0',
    greenAboveZero: 'Strata praženia vyžaduje hmotnosť zelenej kávy väčšiu ako 0',
    roastedOverGreen:
      'Hmotnosť praženej kávy nemôže prekročiť hmotnosť vloženej zelenej kávy ({green})',
    overStock: '{entered} kg je viac, než obsahuje šarža ({stock} kg)',
    farOffTarget: '{entered} kg sa od cieľa {target} kg odchyľuje o viac ako {share} %',
    confirmTitle: 'Skontrolujte hmotnosť',
    confirmAnyway: 'Aj tak označiť várku ako odváženú s {entered} kg?',
    correct: 'Opraviť',
    confirm: 'Potvrdiť',
  },
} satisfies typeof enGB
