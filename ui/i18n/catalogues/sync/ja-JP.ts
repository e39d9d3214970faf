// The cloud sync texts: Japanese.
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} 件保留中',
    pending: '{n} 件が同期を待っています。',
    failedRetrying: '{n} 件が以前に失敗しました。再試行します。',
    lastError: '最後のエラー',
    clickForDetails: 'クリックして詳細を表示。',
  },
  syncDetails: {
    title: '保留中の同期',
    retryAll: 'すべて再試行',
    empty: 'キューは空です。すべて同期済みです。',
    cols: {
      event: 'イベント',
      age: '経過時間',
      tries: '試行回数',
      lastError: '最後のエラー',
      actions: '操作',
    },
    showing: '{total} 件中 {from}–{to} 件を表示',
    age: {
      seconds: '{n} 秒前',
      minutes: '{n} 分前',
      hours: '{n} 時間前',
      days: '{n} 日前',
    },
    capped: '上限到達',
    retry: '再試行',
    retryHint: 'このイベントの試行回数をリセットして再試行します。',
    discard: '破棄',
    discardHint: 'このイベントを送信せずにキューから削除します。',
    discardConfirmTitle: 'このイベントを破棄しますか？',
    discardConfirmBody:
      'この変更はクラウドに送られません。このデバイスのデータはそのまま残ります。Kalvetra にもこの変更が必要な場合は、Kalvetra のアカウントで直接変更してください。',
    discardConfirmAction: 'イベントを破棄',
    types: {
      receive: '生豆の入荷',
      beanUpsert: '豆カタログの項目',
      scheduleCreate: '焙煎の予定',
      scheduleWeighedOut: '計量済みにする',
      coffeeProfileUpsert: 'プロファイルを保存',
      cuppingUpsert: 'カッピングを保存',
    },
  },
  reconcile: {
    title: 'Kalvetra へようこそ',
    intro: 'このデバイスには Brovika のローカルデータがあります。どのように扱いますか？',
    sync: {
      title: '既存のデータを同期',
      body: 'ローカルの変更を Kalvetra に送り、クラウドのカタログを取り込みます。Brovika をオフラインで使っていた場合におすすめです。',
    },
    overwrite: {
      title: 'Kalvetra で上書き',
      body: 'このデバイスの生豆と焙煎スケジュールを Kalvetra の新しいコピーに置き換えます。焙煎記録、コーヒープロファイル、カッピングは残ります。Kalvetra が正しく、ローカルのデータが古い場合に使ってください。',
      warning:
        'この操作は元に戻せません。このデバイスの生豆（豆、仕入先、保管場所、ロット、入荷）と焙煎スケジュールが、キュー内のイベントとともに削除されます。焙煎記録、コーヒープロファイル、カッピングは残り、それらのキュー内のイベントは引き続き送信されます。',
      confirmBody:
        'このデバイスに保存された生豆データと焙煎スケジュールを削除し、Kalvetra のデータに置き換えます。',
      confirm: 'ローカルデータを上書き',
    },
    running: '処理中…',
    complete: {
      generic: '完了しました。',
      allPushed: 'ローカルのイベント {pushed} 件をすべて Kalvetra に送信しました。',
      somePushed:
        '{pushed} 件を送信、{failed} 件が失敗しました。失敗したイベントはキューに残り、自動的に再試行されます。',
      overwriteDone: 'ローカルデータを消去しました。Brovika は Kalvetra と同期しています。',
    },
    continue: '続行',
  },
  finder: {
    title: '接続文字列の見つけ方',
    intro: 'Brovika は接続文字列で Kalvetra アカウントにつながります。1 分ほどで取得できます：',
    step1Title: 'Kalvetra にサインイン',
    step1Body: 'ブラウザで、ロースタリーが使っているアドレスの Kalvetra アカウントを開きます。',
    step2Title: '「オペレーション」から「セットアップ」を開く',
    step2Body:
      'メインメニューで「オペレーション」、次に「セットアップ」を選び、Brovika のカードを探します。',
    step3Title: '接続文字列を生成',
    step3Body: '「生成」を選び、後で見分けられる名前をこの焙煎機に付けます。',
    step4Title: 'コピーしてここに貼り付け',
    step4Body: 'kalvetra:// から最後までの文字列全体をコピーし、この画面の入力欄に貼り付けます。',
    gotIt: 'わかりました',
  },
  authCarousel: {
    label: 'Kalvetra でできること',
    slide: 'スライド {n}',
  },
  syncErrors: {
    title: 'クラウド同期に失敗しました',
    network:
      'Kalvetra に接続できませんでした。インターネット接続を確認してください。Brovika は次回の同期で再試行します。',
    token: 'Kalvetra はこの接続を受け付けなくなりました。新しい接続文字列で接続し直してください。',
    server: 'Kalvetra がエラーを返しました (HTTP {status})。Brovika は次回の同期で再試行します。',
    unreadable: 'Kalvetra から Brovika が読み取れない応答が届きました。',
    reported:
      'Kalvetra からリクエストが失敗したと報告されました。Brovika は次回の同期で再試行します。',
    redirect:
      'Kalvetra がリクエストを別のアドレスへリダイレクトしました。Brovika はリダイレクトに従いません。接続文字列のホストを確認してください。',
    notConnected: 'Brovika は Kalvetra に接続されていません。',
    storeRefused: 'Kalvetra のデータをこのコンピューターに保存できませんでした。',
  },
  tenantRecords: {
    skipped: 'Kalvetra のレコード {n} 件を読み取れなかったため、表示していません。',
  },
} satisfies typeof enGB
