// The green coffee catalogue's texts: Japanese.
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: '同期中…',
    refresh: '更新',
    add: '生豆',
    filters: {
      search: '名前・国・品種で検索…',
      country: '国',
      process: '精製方法',
      supplier: '仕入先',
    },
    cols: {
      name: '名前',
      country: '国',
      process: '精製方法',
      variety: '品種',
      supplier: '仕入先',
      lots: 'ロット',
      onHand: '在庫',
    },
    empty: '生豆の銘柄はまだありません。追加して始めましょう。',
    fields: {
      name: '名前',
      country: '国',
      process: '精製方法',
      supplier: '仕入先',
      newSupplier: '新規',
      producer: '生産者',
      farm: '農園',
      variety: '品種',
      harvestYear: '収穫年',
      altitude: '標高',
      altitudeMin: '標高(最低)',
      altitudeMax: '標高(最高)',
      cuppingScore: 'カッピングスコア',
      notes: 'メモ',
    },
    detail: {
      untitled: '名前のない生豆',
      edit: '編集',
      cloudManaged:
        'この生豆は Kalvetra Cloud と同期されています。ここでの編集はオフラインでも両方に反映されます。',
      bagsOnHand: '在庫の袋',
      noLots: 'この生豆の袋はまだ在庫にありません。在庫画面の「生豆を入荷」で登録してください。',
      lotNumber: 'ロット番号',
      location: '保管場所',
      onHand: '在庫',
      received: '入荷日',
      save: '変更を保存',
      discard: '破棄',
    },
    create: {
      title: '生豆を追加',
      intro:
        '新しい生豆の銘柄を登録します。ローカルに保存され、オンライン時に Kalvetra と同期されます。',
      code: 'コーヒーコード',
      codeHint: 'バッチ番号に使う短いコード(例: EGSH)。Kalvetra と同期されます。',
      save: '生豆を保存',
      pendingSync: '同期待ち',
    },
  },
} satisfies typeof enGB
