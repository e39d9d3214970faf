// The roast event buttons' labels: Spanish (Latin America).
import type enGB from './en-GB'

export default {
  charge: 'Carga',
  dryEnd: 'Fin de secado',
  firstCrackStart: 'Primer crack',
  firstCrackEnd: 'Fin del primer crack',
  secondCrackStart: 'Segundo crack',
  secondCrackEnd: 'Fin del segundo crack',
  drop: 'Descarga',
  coolingEnd: 'Fin de enfriamiento',
} satisfies typeof enGB
