// The waiting screen, the auto-detection toggle and the chart options menu: Japanese.
import type enGB from './en-GB'

export default {
  liveWaiting: {
    emptyTitle: '予定はありません。',
    readyTitle: '準備はできています。',
    emptyHint: 'スケジュールに焙煎を追加して始めましょう。',
    readyHint: '次の焙煎が待機中です。下から開始してください。',
    nextUp: '次の焙煎',
    today: '今日',
    viewSchedule: 'スケジュールを表示',
    startNow: '今すぐ開始',
    inProgress: '焙煎中',
    scheduleRoast: '焙煎を予定',
    quickStartLead: 'Brovika は初めてですか？',
    quickStart: 'クイックスタートガイド',
  },
  autoDetectToggle: {
    auto: '自動',
    autoHint: 'ステージを自動検出',
    manual: '手動',
    manualHint: 'ステージを手動で記録',
  },
  chart: {
    button: 'チャート',
    lanes: 'チャートのレーン',
    eventButtons: 'イベントボタン',
    gas: 'ガス',
    fan: 'ファン',
    drum: 'ドラム',
  },
} satisfies typeof enGB
