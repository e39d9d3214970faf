// The coffee profiles screen and its dialogs: Japanese.
import type enGB from './en-GB'

export default {
  profiles: {
    empty: '保存されたプロファイルはありません。焙煎を完了し、プロファイルとして保存してください。',
    active: '有効',
    archived: 'アーカイブ済み',
    pendingSync: '同期待ち',
    cols: {
      name: 'プロファイル',
      chargeTemp: '投入',
      dropTemp: '排出',
      devTime: 'デベロップ時間',
      firstCrack: '1ハゼ',
      targetLoss: '目標ロス',
      created: '作成日',
      status: '状態',
    },
    detail: {
      greenWeight: '生豆重量',
      agtronWhole: 'Agtron 豆',
      agtronGround: 'Agtron 粉',
      curveTitle: '目標カーブ',
      noCurveTitle: '保存されたカーブはありません',
      noCurveBody:
        'このプロファイルは目標値のみを保存しており、焙煎カーブ全体はありません。完了した焙煎からプロファイルを保存すると、そのカーブが記録されます。',
    },
    saveAs: {
      title: 'コーヒープロファイルとして保存',
      blurb:
        'この焙煎の実際のカーブを再利用できるプロファイルとして保存します。このコーヒーの今後の焙煎はそれに沿って進められます。',
      name: 'プロファイル名',
      description: 'メモ（任意）',
      preview: '保存するカーブ',
      chargeTemp: '投入温度',
      dropTemp: '排出温度',
      firstCrack: '1ハゼ',
      devTime: 'デベロップ時間',
      greenWeight: '生豆重量',
      targetLoss: '目標ロス',
      save: 'プロファイルを保存',
      nameCoffee: '{coffee} のプロファイル',
      nameRoast: '焙煎 {id} のプロファイル',
      nameNone: '保存したプロファイル',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'プロファイルを検索',
      statusAll: 'すべての状態',
      sortAll: '並べ替え',
    },
    status: {
      active: '有効',
      archived: 'アーカイブ済み',
    },
    sort: {
      newest: '新しい順',
      name: '名前順',
    },
  },
} satisfies typeof enGB
