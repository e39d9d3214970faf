// The roast event buttons' labels: Lithuanian.
import type enGB from './en-GB'

export default {
  charge: 'Įkrova',
  dryEnd: 'Džiovinimo pabaiga',
  firstCrackStart: 'Pirmasis traškėjimas',
  firstCrackEnd: 'Pirmojo traškėjimo pabaiga',
  secondCrackStart: 'Antrasis traškėjimas',
  secondCrackEnd: 'Antrojo traškėjimo pabaiga',
  drop: 'Iškrova',
  coolingEnd: 'Aušinimo pabaiga',
} satisfies typeof enGB
