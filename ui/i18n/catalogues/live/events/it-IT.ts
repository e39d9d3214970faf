// The roast event buttons' labels: Italian.
import type enGB from './en-GB'

export default {
  charge: 'Carico',
  dryEnd: 'Fine essiccazione',
  firstCrackStart: 'Primo crack',
  firstCrackEnd: 'Fine primo crack',
  secondCrackStart: 'Secondo crack',
  secondCrackEnd: 'Fine secondo crack',
  drop: 'Scarico',
  coolingEnd: 'Fine raffreddamento',
} satisfies typeof enGB
