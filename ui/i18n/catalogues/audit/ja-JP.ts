// The texts of Preferences' audit log section: Japanese.
import type enGB from './en-GB'

export default {
  subtitle: 'ロースタリーの在庫とスケジュールへのすべての変更（Brovikaとウェブから）。',
  notConnectedTitle: '接続すると監査ログを表示できます',
  notConnectedText:
    '監査ログはKalvetraに保存されています。履歴を取得するには、このBrovikaを接続してください。',
  filterPlaceholder: 'すべてのイベント種別',
  refresh: '更新',
  cols: {
    when: '日時',
    event: 'イベント',
    details: '詳細',
    source: '発生元',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'ウェブ',
  emptyTitle: '監査ログはまだありません',
  emptyText: '生豆の入荷、焙煎の予定、ロットの管理を始めると、すべての変更がここに表示されます。',
  types: {
    receive: '生豆入荷',
    lotUpdate: 'ロット編集',
    lotWriteoff: 'ロット廃棄',
    lotDelete: 'ロット削除',
    beanUpsert: '豆を追加',
    supplierUpsert: '仕入先を追加',
    scheduleCreate: '焙煎を予定',
    scheduleWeighedOut: '焙煎を計量',
  },
} satisfies typeof enGB
