// The roast event buttons' labels: Finnish.
import type enGB from './en-GB'

export default {
  charge: 'Lataus',
  dryEnd: 'Kuivumisen loppu',
  firstCrackStart: 'Ensimmäinen rätinä',
  firstCrackEnd: 'Ensimmäisen rätinän loppu',
  secondCrackStart: 'Toinen rätinä',
  secondCrackEnd: 'Toisen rätinän loppu',
  drop: 'Pudotus',
  coolingEnd: 'Jäähdytyksen loppu',
} satisfies typeof enGB
