// The roast event buttons' labels: Slovenian.
import type enGB from './en-GB'

export default {
  charge: 'Polnjenje',
  dryEnd: 'Konec sušenja',
  firstCrackStart: 'Prvi pok',
  firstCrackEnd: 'Konec prvega poka',
  secondCrackStart: 'Drugi pok',
  secondCrackEnd: 'Konec drugega poka',
  drop: 'Praznjenje',
  coolingEnd: 'Konec hlajenja',
} satisfies typeof enGB
