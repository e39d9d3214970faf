// The lost-feed banner and stale readouts: Japanese.
import type enGB from './en-GB'

export default {
  feedLost: {
    title: '{device} から測定値が届いていません',
    age: '最後の測定値は {seconds} 秒前',
    detail: '焙煎の時計は進み続けます。測定値が戻るまでチャートには空白が残ります。',
    unknownDevice: '焙煎機',
  },
} satisfies typeof enGB
