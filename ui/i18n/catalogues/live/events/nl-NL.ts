// The roast event buttons' labels: Dutch.
import type enGB from './en-GB'

export default {
  charge: 'Vullen',
  dryEnd: 'Einde droging',
  firstCrackStart: 'Eerste crack',
  firstCrackEnd: 'Einde eerste crack',
  secondCrackStart: 'Tweede crack',
  secondCrackEnd: 'Einde tweede crack',
  drop: 'Lossen',
  coolingEnd: 'Einde koeling',
} satisfies typeof enGB
