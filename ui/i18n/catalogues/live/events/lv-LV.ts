// The roast event buttons' labels: Latvian.
import type enGB from './en-GB'

export default {
  charge: 'Iebēršana',
  dryEnd: 'Žāvēšanas beigas',
  firstCrackStart: 'Pirmā sprakšķēšana',
  firstCrackEnd: 'Pirmās sprakšķēšanas beigas',
  secondCrackStart: 'Otrā sprakšķēšana',
  secondCrackEnd: 'Otrās sprakšķēšanas beigas',
  drop: 'Izbēršana',
  coolingEnd: 'Dzesēšanas beigas',
} satisfies typeof enGB
