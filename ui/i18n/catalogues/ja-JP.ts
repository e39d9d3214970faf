// Japanese. No authMarketing.features: the sign-in screen shows the en-GB feature list.
import help from './help/ja-JP.json'
import backups from './backups/ja-JP'
import analysis from './analysis/ja-JP'
import audit from './audit/ja-JP'
import hardware from './hardware/ja-JP'
import roastsTexts from './roasts/ja-JP'
import profilesTexts from './profiles/ja-JP'
import scheduleTexts from './schedule/ja-JP'
import scheduleScreen from './schedule/screen/ja-JP'
import preferences from './preferences/ja-JP'
import sync from './sync/ja-JP'
import inventoryTexts from './inventory/ja-JP'
import greenBeansTexts from './greenBeans/ja-JP'
import marketTexts from './market/ja-JP'
import cuppingForm from './cuppingForm/ja-JP'
import devSimulator from './live/ja-JP'
import roastEvents from './live/events/ja-JP'
import cockpit from './cockpit/ja-JP'
import waitingTexts from './waiting/ja-JP'
import liveScreen from './liveScreen/ja-JP'
import feedLost from './feedLost/ja-JP'
import numberCheck from './numberCheck/ja-JP'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/ja-JP'

const jaJP = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'バージョン',
  },
  auth: {
    heading: 'この焙煎機を接続',
    subheading:
      'Kalvetraアカウントの接続文字列を貼り付けると、スケジュール・在庫・焙煎記録が同期されます。',
    connectionString: {
      label: '接続文字列',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: '接続文字列はどこにありますか？',
    connect: 'Kalvetraに接続',
    useOffline: 'オフラインで使用',
    problems: {
      empty: '接続するには、Kalvetra アカウントの接続文字列を貼り付けてください。',
      scheme: '接続文字列は kalvetra:// で始まります',
      token:
        'kalvetra:// の後にはアクセストークンが続きます: kalvetra_ の後に英字、数字、_ または -。',
      host: "トークンの後には {'@'} と焙煎所のホスト (例: your-roastery.kalvetra.com) が続きます。",
      path: 'ホストの後に続けられるのは / 1 つだけです。',
    },
    errors: {
      invalid_uri:
        'Kalvetra の接続文字列ではないようです。kalvetra:// で始まる必要があります。Kalvetra の「オペレーション」>「セットアップ」>「Brovika」からコピーしてください。',
      network_error:
        'Kalvetra アカウントに接続できませんでした。インターネット接続と、接続文字列のホストが正しいことを確認してから、もう一度お試しください。',
      handshake_failed:
        'Kalvetra から想定どおりの応答がありませんでした。「オペレーション」>「セットアップ」>「Brovika」で新しい接続文字列を生成し、もう一度お試しください。',
      token_revoked:
        'この接続は Kalvetra で認識されていません。取り消された可能性があります。「オペレーション」>「セットアップ」>「Brovika」で新しく生成してください。',
    },
  },
  authMarketing: {
    brovikaBadge: 'Kalvetra連携の焙煎記録',
    welcome: 'Kalvetra Brovikaへようこそ',
    intro:
      'Brovikaは焙煎機のそばで、すべてのバッチをリアルタイムで記録し、ロースタリーをKalvetraと常に同期させます。',
    brovikaDoes: 'Brovikaで記録',
    brovikaDoesBody:
      '豆温度・環境温度、RoR（上昇率）、焙煎イベントを焙煎機から直接リアルタイムで記録。インターネットがなくても使えます。',
    kalvetraDoes: 'Kalvetraでロースタリーを運営',
    kalvetraDoesBody:
      'スケジュール、生豆在庫、カッピング、チームを、工場内のすべての焙煎機で共有します。',
    ctaCloudHeadline: 'Kalvetraは初めてですか？',
    ctaCloudBody:
      'ロースタリーのKalvetraアカウントを作成してから、その接続文字列を持ってこちらに戻ってください。',
    ctaCloudButton: 'Kalvetraにアクセス',
  },
  common: {
    save: '保存',
    cancel: 'キャンセル',
    close: '閉じる',
    delete: '削除',
    back: '戻る',
    pagination: {
      range: '{from}〜{to}件（全{total}件）',
      prev: '前へ',
      next: '次へ',
    },
    filters: {
      clear: 'フィルターをクリア',
      noMatches: 'この条件に一致する項目はありません',
    },
  },
  nav: {
    liveRoast: 'ライブ焙煎',
    schedule: 'スケジュール',
    roasts: '焙煎記録',
    inventory: '在庫',
    greenBeans: '生豆',
    coffeeProfiles: 'コーヒープロファイル',
    cuppings: 'カッピング',
    buyGreen: '生豆の購入',
  },
  dev: {
    label: 'DEV',
    appMode: 'アプリモード',
    modes: { auth: '認証', app: 'アプリ' },
    liveState: 'ライブ状態',
    liveStates: { idle: '待機中', active: '焙煎中' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'スクリーンショットを保存しました',
    failed: 'スクリーンショットを保存できませんでした',
    noChart: 'キャプチャするグラフがありません。先にライブ焙煎画面を開いてください',
    permissionNeeded: 'キャプチャするには画面収録の許可が必要です',
    reveal: 'フォルダで表示',
    allow: '画面収録を許可',
  },
  update: {
    available: 'アップデートがあります',
    download: 'ダウンロード',
    installing: 'アップデートをインストール中',
    downloadingPct: 'ダウンロード中… {pct}%',
    preparing: 'ダウンロードを準備中…',
    failed: '自動アップデートを適用できませんでした。代わりに最新版をダウンロードしてください。',
    versionLine: 'Kalvetra Brovika {version} をインストールする準備ができました。',
    now: '今すぐアップデート',
    checking: 'アップデートを確認中…',
    upToDate: 'Brovika は最新です',
    checkFailedTitle: 'アップデートを確認できませんでした',
    currentVersion: '最新バージョン {version} をお使いです。',
    checkFailed: '接続を確認するか、最新版をダウンロードしてください。',
  },
  beta: {
    chip: 'ベータ',
    title: 'Kalvetra Brovika はベータ版です',
    body: '安定版に向けて迅速にアップデートを配信しているため、不具合が発生する場合があります。焙煎記録と在庫は安全です。すべてクラウドに同期され、オフラインでの作業は送信できるまでローカルのキューに保存されます。',
    cta: '了解しました',
  },
  damagedDb: {
    title: 'データベースファイルが破損しています',
    body: '起動時のチェックで、ローカルデータベースに破損が見つかりました。スナップショットを復元するか、このままのファイルで続行するかを選ぶまで、何も保存されません。',
    findings: '検出内容: {findings}',
    offer: '今回の起動より前の最新スナップショット: {when}',
    safety: '復元の前に、破損したファイルは別のスナップショットとして保存されます。',
    noSnapshot: '今回の起動より前に作成された、復元できるスナップショットはありません。',
    restore: 'スナップショットを復元',
    goOn: '破損したファイルのまま続行',
    snapshotDamaged:
      'このスナップショットも復元できませんでした（{reason}）。ひとつ前のスナップショットを提案します。',
    restoreFailed: 'スナップショットを復元できませんでした: {reason}',
    goOnFailed: '続行できませんでした: {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'テーマ',
      themes: {
        auto: '自動',
        light: 'ライト',
        dark: 'ダーク',
      },
      language: '言語',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'スケジュール',
    subtitle: '本日の予定と進行中の焙煎',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: '焙煎記録',
    subtitle: '完了した焙煎のアーカイブ',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: '在庫',
    subtitle: '在庫にある生豆の袋',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: '生豆',
    subtitle: '生豆の銘柄カタログ',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'コーヒープロファイル',
    subtitle: '次回のために保存した焙煎テンプレート',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'カッピング',
    subtitle: 'すべてのコーヒーの官能評価',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: '生豆の購入',
    subtitle: 'Kalvetraのライブ生豆マーケットプレイス',
    ...marketTexts.buyGreen,
  },
  hardware,
  liveWaiting: waitingTexts.liveWaiting,
  autoDetectToggle: waitingTexts.autoDetectToggle,
  weighingList: scheduleScreen.weighingList,
  ...sync,
  ...analysis,
  events: roastEvents,
  ...liveScreen,
  ...feedLost,
  ...numberCheck,
  ...inventoryTexts.dialogs,
  sellGreen: marketTexts.sellGreen,
  inMarket: marketTexts.inMarket,
} satisfies CatalogueWithoutFeatures

export default jaJP
