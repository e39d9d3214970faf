// The roast event buttons' labels: German (Germany).
import type enGB from './en-GB'

export default {
  charge: 'Chargieren',
  dryEnd: 'Trocknungsende',
  firstCrackStart: 'First Crack',
  firstCrackEnd: 'First Crack Ende',
  secondCrackStart: 'Second Crack',
  secondCrackEnd: 'Second Crack Ende',
  drop: 'Abwurf',
  coolingEnd: 'Kühlende',
} satisfies typeof enGB
