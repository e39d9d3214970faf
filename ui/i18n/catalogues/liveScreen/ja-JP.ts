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
    greenInvalid: '0より大きい重量を入力してください',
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
  interruptedRoast: {
    title: '焙煎が中断されました',
    text: '焙煎中に Brovika が終了しました。投入から {elapsed} までのカーブとイベントは保持されています。計量して保存するには焙煎を完了し、不要な場合は破棄してください。',
    charged: '投入 {time}',
    noDrop: '排出は記録されていません。最後の測定値の時点を排出とします。',
    finish: '焙煎を完了',
    discard: '焙煎を破棄',
    discardFailed: '焙煎を破棄できませんでした: {reason}',
  },
} satisfies typeof enGB
