// The live roast screen's texts: the charge banner and the DROP dialog (Japanese).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: '自動開始しました',
    detail:
      '{time} に投入を検出しました（{baseline}°{unit} から {delta}°{unit} の変化）。必要に応じて調整してください。',
    adjust: '調整',
    gotIt: '了解',
  },
  dropDialog: {
    title: '焙煎後の計量',
    text: '焙煎後の重量を入力してバッチを完了し、焙煎豆の在庫に移します。',
    greenIn: '生豆投入量',
    roastedOut: '焙煎後重量',
    loss: '焙煎ロス {pct}%',
    agtronWhole: 'Agtron（豆）',
    agtronGround: 'Agtron（粉）',
    notes: 'メモ',
    skip: '今はスキップ',
    save: '保存して終了',
    saveFailed:
      '焙煎は保存されませんでした: {reason}。焙煎は保持されています。もう一度お試しください。',
  },
} satisfies typeof enGB
