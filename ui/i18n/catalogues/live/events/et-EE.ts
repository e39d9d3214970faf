// The roast event buttons' labels: Estonian.
import type enGB from './en-GB'

export default {
  charge: 'Laadimine',
  dryEnd: 'Kuivamise lõpp',
  firstCrackStart: 'Esimene krõks',
  firstCrackEnd: 'Esimese krõksu lõpp',
  secondCrackStart: 'Teine krõks',
  secondCrackEnd: 'Teise krõksu lõpp',
  drop: 'Väljalaadimine',
  coolingEnd: 'Jahutuse lõpp',
} satisfies typeof enGB
