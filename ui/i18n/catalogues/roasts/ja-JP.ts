// The roasts screen and its dialogs: Japanese.
import type enGB from './en-GB'

export default {
  roasts: {
    empty: '完了した焙煎はまだありません。スケジュールから焙煎を開始してください。',
    filters: {
      searchPlaceholder: '焙煎を検索…',
      coffeeAll: 'すべてのコーヒー',
      operatorAll: 'すべてのオペレーター',
      machineAll: 'すべての焙煎機',
      profileAll: 'すべてのプロファイル',
    },
    cols: {
      batch: 'バッチ',
      date: '日付',
      coffee: 'コーヒー',
      profile: 'プロファイル',
      machine: '焙煎機',
      operator: 'オペレーター',
      in: '投入',
      out: '取出',
      loss: 'ロス',
      duration: '時間',
      score: 'スコア',
    },
    detail: {
      noCurveTitle: '焙煎カーブが記録されていません',
      noCurveBody:
        'この焙煎には温度データがありません。カーブは、接続した焙煎機または内蔵シミュレーターで焙煎したときに記録されます。',
      turningPoint: '中点',
      totalTime: '合計時間',
      devRatio: 'デベロップメント比率',
      notes: 'メモ',
      targetMissing: '目標 {name} はこのコンピューターにもうありません。',
      targetLoading: '目標 {name} を読み込み中…',
      compare: '比較',
      compareTitle: '焙煎を比較',
      compareScopeAll: 'このコーヒーのすべての焙煎',
      compareScopeMachine: 'この焙煎機の直近 {count} 件',
      compareScopeRecent: '最新 {count} 件',
      compareShowRecent: '最新のみ',
      compareShowAll: 'すべて表示（{count}）',
      compareEmpty: 'このコーヒーの他の焙煎はまだありません。',
      compareProfileTag: '参照プロファイル',
      compareLimit:
        '比較できるカーブは {max} 本までです。入れ替えるには選択を 1 つ外してください。',
      untitled: '無題の焙煎',
    },
    events: 'イベント',
    saveAsProfile: 'プロファイルとして保存',
    addCupping: 'カッピングを追加',
  },
  roast: {
    events: {
      charge: '投入',
      dryEnd: 'ドライエンド',
      firstCrackStart: '1ハゼ',
      firstCrackEnd: '1ハゼ終了',
      secondCrackStart: '2ハゼ',
      secondCrackEnd: '2ハゼ終了',
      drop: '排出',
      coolingEnd: '冷却終了',
    },
    live: {
      targetLegend: '目標: {name}',
    },
  },
} satisfies typeof enGB
