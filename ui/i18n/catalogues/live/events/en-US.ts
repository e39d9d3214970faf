// The roast event buttons' labels: American English.
import type enGB from './en-GB'

export default {
  charge: 'Charge',
  dryEnd: 'Dry End',
  firstCrackStart: 'First Crack',
  firstCrackEnd: 'First Crack End',
  secondCrackStart: 'Second Crack',
  secondCrackEnd: 'Second Crack End',
  drop: 'Drop',
  coolingEnd: 'Cooling End',
} satisfies typeof enGB
