// The developer simulator's controls in the dev toolbar: Japanese.
import type enGB from './en-GB'

export default {
  label: 'シミュレーター',
  start: '開始',
  pause: '一時停止',
  stop: '停止',
  speed: 'シミュレーターの速度',
  times: '{n}×',
} satisfies typeof enGB
