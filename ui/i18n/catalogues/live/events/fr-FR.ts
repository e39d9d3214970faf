// The roast event buttons' labels: French (France).
import type enGB from './en-GB'

export default {
  charge: 'Chargement',
  dryEnd: 'Fin de séchage',
  firstCrackStart: 'Premier crack',
  firstCrackEnd: 'Fin du premier crack',
  secondCrackStart: 'Second crack',
  secondCrackEnd: 'Fin du second crack',
  drop: 'Défournement',
  coolingEnd: 'Fin du refroidissement',
} satisfies typeof enGB
