// The marketplace texts: Japanese (Japan).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: '販売',
    sellTooltip: 'このロットを Kalvetra マーケットプレイスに出品します。',
    connectPrompt:
      '出品は Kalvetra で行います。このロットを公開するには、Brovika を Kalvetra アカウントに接続してください。',
    offlinePrompt: 'オフラインモードです。このロットを出品するには Kalvetra に再接続してください。',
    connect: 'Kalvetra に接続',
    reconnect: '再接続',
    lot: 'ロット',
    onHand: '在庫',
    lotNotSynced:
      'このロットはまだ Kalvetra に届いていません。マーケットプレイスに出品するには、先に同期が必要です。ヘッダーの同期待ち表示を確認し、消えたらここに戻って出品してください。',
    success: 'ロットが Kalvetra マーケットプレイスに出品されました。購入者にすぐ表示されます。',
    weight: '重量',
    pricePerKg: 'kg あたりの価格',
    exceeds: 'このロットから出品できるのは {onHand} kg までです。',
    availableFrom: '出荷可能日',
    availableFromHint:
      'すぐに出荷できる場合は空欄のままにします。輸送中・先渡しの出品には将来の日付を選んでください。',
    clearDate: '日付をクリア',
    notes: '購入者へのメモ',
    notesPlaceholder: '任意。カッピングメモ、梱包、配送方法など。',
    submit: '出品する',
  },
  inMarket: {
    title: 'マーケットプレイスに出品中',
    refresh: '更新',
    error: '出品を読み込めませんでした。もう一度お試しください。',
    offlineHint: '有効な出品を表示するには Kalvetra に再接続してください。',
    cols: {
      bean: '豆',
      available: '残量',
      price: '価格',
      shipsFrom: '出荷開始',
      sold: '販売済み',
    },
    availableNow: 'すぐに出荷可能',
    withdraw: '取り下げ',
    withdrawTooltip: 'この出品をマーケットプレイスから取り下げます。重量は在庫に戻ります。',
  },
  buyGreen: {
    filters: {
      search: 'コーヒー、産地、生産者を検索…',
      allOrigins: 'すべての産地',
      allProcesses: 'すべての精製方法',
      allShipFrom: 'すべての出荷国',
    },
    loading: '読み込み中…',
    refresh: '更新',
    notPairedHint: '閲覧は無料です。ロットを調達するには Brovika を Kalvetra と連携してください。',
    error: '出品を読み込めませんでした。しばらくしてからもう一度お試しください。',
    cols: {
      coffee: 'コーヒー',
      origin: '産地',
      process: '精製方法',
      sca: 'SCA',
      available: '残量',
      price: '価格',
    },
    procureAction: '調達',
    empty:
      '現在、条件に一致する出品はありません。後でもう一度確認するか、Kalvetra で検索範囲を広げてください。',
    emptyNotPaired:
      'マーケットプレイスの最新の出品を見るには、Brovika を Kalvetra アカウントに接続してください。',
    procure: {
      connectPrompt:
        '調達すると Kalvetra 経由で販売者に注文が送信されます。まず Brovika を Kalvetra アカウントに接続してください。',
      offlinePrompt: 'オフラインモードです。この注文をするには Kalvetra に再接続してください。',
      connect: 'Kalvetra に接続',
      reconnect: '再接続',
      available: '残量',
      price: '価格',
      success: '注文を Kalvetra に送信しました。配送の詳細は販売者から確認の連絡があります。',
      amount: '購入量',
      exceeds: 'このロットで購入できるのは {kg} kg までです。',
      estimatedTotal: '概算合計',
      notes: '販売者へのメモ',
      notesPlaceholder:
        '任意。配送、梱包、サンプルについて販売者に伝えたいことがあれば記入してください。',
      submit: '注文する',
    },
  },
} satisfies typeof enGB
