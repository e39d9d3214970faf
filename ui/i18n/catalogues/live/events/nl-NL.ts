// The roast event buttons' labels: Dutch.
import type enGB from './en-GB'

export default {
  charge: 'Vullen',
  dryEnd: 'Einde droging',
  firstCrackStart: 'First crack',
  firstCrackEnd: 'Einde first crack',
  secondCrackStart: 'Second crack',
  secondCrackEnd: 'Einde second crack',
  drop: 'Lossen',
  coolingEnd: 'Einde koeling',
} satisfies typeof enGB
