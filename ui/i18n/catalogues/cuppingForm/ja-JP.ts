// The cupping form: Japanese.
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'カッピングを追加',
      roast: '焙煎',
      roastPlaceholder: '完了した焙煎を選択',
      noRoasts: '完了した焙煎はまだありません。まずライブ焙煎で焙煎を完了してください。',
      ctxBatch: 'バッチ',
      ctxDate: '日付',
      ctxOperator: 'オペレーター',
      ctxMachine: 'マシン',
      date: '日付',
      brewMethod: '抽出方法',
      scoring: 'SCA 評価',
      defectTaints: 'テイント（カップ数）',
      defectFaults: 'フォルト（カップ数）',
      notes: 'テイスティングノート',
      save: 'カッピングを保存',
      defectInvalid: '0 以上の整数のカップ数',
      brewMethods: {
        cuppingBowl: 'カッピングボウル',
        v60: 'V60',
        aeropress: 'エアロプレス',
        espresso: 'エスプレッソ',
        frenchPress: 'フレンチプレス',
      },
    },
  },
} satisfies typeof enGB
