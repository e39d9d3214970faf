// The schedule's texts: Japanese (Japan).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'キャンセル済み',
    complete: '完了',
    roasted: '焙煎済み',
    roasting: '焙煎中',
    ready: '計量済み',
    planning: '計画中',
  },
} satisfies typeof enGB
