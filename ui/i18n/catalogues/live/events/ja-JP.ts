// The roast event buttons' labels: Japanese.
import type enGB from './en-GB'

export default {
  charge: '投入',
  dryEnd: 'ドライエンド',
  firstCrackStart: '1ハゼ',
  firstCrackEnd: '1ハゼ終了',
  secondCrackStart: '2ハゼ',
  secondCrackEnd: '2ハゼ終了',
  drop: '排出',
  coolingEnd: '冷却終了',
} satisfies typeof enGB
