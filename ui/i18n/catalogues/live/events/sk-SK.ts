// The roast event buttons' labels: Slovak.
import type enGB from './en-GB'

export default {
  charge: 'Násyp',
  dryEnd: 'Koniec sušenia',
  firstCrackStart: 'Prvý crack',
  firstCrackEnd: 'Koniec prvého cracku',
  secondCrackStart: 'Druhý crack',
  secondCrackEnd: 'Koniec druhého cracku',
  drop: 'Výsyp',
  coolingEnd: 'Koniec chladenia',
} satisfies typeof enGB
