// The developer simulator's controls in the dev toolbar: Greek.
import type enGB from './en-GB'

export default {
  label: 'Προσομοιωτής',
  start: 'Έναρξη',
  pause: 'Παύση',
  stop: 'Διακοπή',
  speed: 'Ταχύτητα προσομοιωτή',
  times: '{n}×',
} satisfies typeof enGB
