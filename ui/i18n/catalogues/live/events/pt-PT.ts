// The roast event buttons' labels: Portuguese (Portugal).
import type enGB from './en-GB'

export default {
  charge: 'Carga',
  dryEnd: 'Fim da secagem',
  firstCrackStart: 'Primeiro crack',
  firstCrackEnd: 'Fim do primeiro crack',
  secondCrackStart: 'Segundo crack',
  secondCrackEnd: 'Fim do segundo crack',
  drop: 'Descarga',
  coolingEnd: 'Fim do arrefecimento',
} satisfies typeof enGB
