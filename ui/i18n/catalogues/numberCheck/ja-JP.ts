// The number fields' refusals and the weigh-out check: Japanese (Japan).
import type enGB from './en-GB'

export default {
  numberCheck: {
    notNumber: '数値ではありません。{example} のように入力してください',
    whole: '整数を入力してください',
    above: '{min} より大きい値にしてください',
    atLeast: '{min} 以上にしてください',
    atMost: '{max} 以下にしてください',
    minOverMax: '最小値（{min}）が最大値（{max}）を上回っています',
    year: '年は 2025 のように4桁で入力してください',
    roastedAboveZero: '焙煎後重量は0より大きくしてください',
    greenAboveZero: '焙煎ロスを求めるには生豆の重量が0より大きい必要があります',
    roastedOverGreen: '焙煎後重量は投入した生豆の重量（{green}）を超えられません',
    overStock: '{entered} kg はロットの在庫（{stock} kg）を超えています',
    farOffTarget: '{entered} kg は目標の {target} kg から {share}% 以上ずれています',
    confirmTitle: '重量を確認',
    confirmAnyway: 'それでも {entered} kg で計量済みにしますか？',
    correct: '修正する',
    confirm: '確定',
  },
} satisfies typeof enGB
