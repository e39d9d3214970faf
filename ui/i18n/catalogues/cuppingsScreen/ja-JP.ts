// The cuppings screen and the cupping detail: Japanese (Japan).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'カッピング' },
    empty: 'カッピングはまだありません。完了した焙煎から追加してください。',
    cols: {
      date: '日付',
      coffee: 'コーヒー',
      roast: '焙煎',
      cupper: 'カッパー',
      score: 'スコア',
      notes: 'メモ',
    },
    filters: {
      searchPlaceholder: 'カッピングを検索…',
      coffeeAll: 'すべてのコーヒー',
      cupperAll: 'すべてのカッパー',
      dateAll: 'すべての日付',
      date7: '過去7日間',
      date30: '過去30日間',
      date90: '過去90日間',
    },
    views: {
      radar: 'レーダー',
      compare: '比較',
      wheel: 'ホイール',
      sheet: 'シート',
      bars: 'バー',
    },
    attrs: {
      aroma: 'アロマ',
      flavor: 'フレーバー',
      aftertaste: 'アフターテイスト',
      acidity: '酸味',
      body: 'ボディ',
      balance: 'バランス',
      uniformity: '均一性',
      cleanCup: 'クリーンカップ',
      sweetness: '甘さ',
      overall: '総合評価',
    },
    band: {
      unscored: '未採点',
      outstanding: '卓越',
      excellent: '極めて良好',
      veryGood: '非常に良好',
      belowSpecialty: 'スペシャルティ未満',
    },
    wheel: {
      fruity: 'フルーティー',
      floral: 'フローラル',
      sweet: 'スイート',
      nutcocoa: 'ナッツ / ココア',
      spice: 'スパイス',
      roasted: 'ロースト',
      green: 'グリーン / 植物的',
      ferment: '酸味 / 発酵',
      other: 'その他',
    },
    detail: {
      defects: '欠点',
      noDescriptors: 'テイスティングノートは記録されていません。',
      compareTitle: 'カッピングを比較',
      compareEmpty: 'このコーヒーのほかのカッピングはまだありません。',
    },
  },
} satisfies typeof enGB
