// The chart markup tools' texts and the chart lanes' names: Japanese.
import type enGB from './en-GB'

export default {
  analysis: {
    tools: {
      hline: '水平線',
      vline: '垂直線',
      trend: 'トレンドライン',
      text: 'テキストメモ',
    },
    clear: 'すべて消去',
    hint: {
      click: 'チャートをクリックして配置: {tool}',
      trendFirst: 'トレンドの始点をクリックしてください',
      trendSecond: 'トレンドの終点をクリックしてください',
    },
    noteTitle: 'メモを追加',
    notePlaceholder: 'メモのテキスト',
    noteAdd: 'メモを追加',
    sectionTitle: '分析マークアップ',
    saveFailed: 'マークアップを保存できませんでした',
    remove: '削除',
  },
  lanes: {
    gas: 'ガス',
    fan: 'ファン',
    drum: 'ドラム',
  },
} satisfies typeof enGB
