// The backup texts of Preferences' data section: Japanese.
import type enGB from './en-GB'

export default {
  subtitle:
    'Brovikaデータベースのローカルスナップショット。正となるのはKalvetraクラウドですが、これらはまだ同期していない作業を守り、オフラインでもすばやく復旧できるようにします。',
  scheduleLabel: '自動バックアップ',
  scheduleHint:
    '毎日または毎週の最初の起動時にスナップショットを作成します。古い自動スナップショットは順に削除されます。',
  scheduleOff: 'オフ',
  scheduleDaily: '毎日',
  scheduleWeekly: '毎週',
  backupNow: '今すぐバックアップ',
  backupNowHint: 'すぐにスナップショットを作成します。',
  revealFolder: 'フォルダを表示',
  revealFailed: 'フォルダ {folder} を表示できませんでした: {reason}',
  listTitle: 'バックアップ',
  emptyTitle: 'バックアップはまだありません',
  emptyHint: '最初のスナップショットが作成されると、ここに表示されます。',
  cols: {
    when: '日時',
    type: '種類',
    by: '実行者',
    size: 'サイズ',
    osUser: '端末のユーザー',
    backup: 'バックアップファイル',
  },
  reasonManual: '手動',
  reasonDaily: '毎日',
  reasonWeekly: '毎週',
  reasonPreReset: 'リセット前',
  reasonPreRestore: '復元前',
  restore: '復元',
  resetLogTitle: 'リセット履歴',
  dangerTitle: '危険な操作',
  resetLabel: '初期化',
  resetHint:
    'ローカルデータをすべて消去し、空のデータベースを作り直します。消去の前に自動でバックアップが作成されます。',
  resetButton: 'データベースをリセット',
  restoreTitle: 'このバックアップを復元しますか？',
  restoreSuccess:
    'バックアップを復元しました。データベースは {when} の状態です。復元前の状態は先にバックアップしてあります。',
  restoreBody:
    '現在のデータベースを選んだスナップショットで置き換えます。先に現在の状態の安全用バックアップを作成するので、元に戻せます。',
  resetTitle: 'データベースをリセットしますか？',
  resetWarn:
    'ローカルの焙煎、スケジュール、プロファイル、カッピング、在庫の記録がすべて消去されます。',
  resetExplain:
    '何かを消去する前に完全なバックアップが自動で作成され、消去はあなたの名前と時刻とともに記録されます。',
  resetUnsynced: '{count}件の変更がまだクラウドと同期されておらず、失われます。',
  resetForce: '同期していない変更も含めて消去する',
  resetType: '確認のため {word} と入力してください',
  resetSuccess: '完了しました。{count}個のテーブルを空にして作り直しました。',
  resetSecretsFailed:
    'ローカルデータは消去されましたが、保存されたシークレット（クラウドトークン、デバイスのパスワード）を削除できませんでした: {cause}',
  resetLogFailed:
    'ローカルデータは消去されましたが、消去をリセット記録に書き込めませんでした: {cause}',
  resetReloadFailed:
    'ローカルデータは消去されましたが、画面が空になったデータを読み込めませんでした: {cause}。続ける前にプログラムを再起動してください。',
} satisfies typeof enGB
