// The roast event buttons' labels: German (Germany).
import type enGB from './en-GB'

export default {
  charge: 'Chargieren',
  dryEnd: 'Trocknungsende',
  firstCrackStart: 'Erster Crack',
  firstCrackEnd: 'Ende Erster Crack',
  secondCrackStart: 'Zweiter Crack',
  secondCrackEnd: 'Ende Zweiter Crack',
  drop: 'Abwurf',
  coolingEnd: 'Kühlende',
} satisfies typeof enGB
