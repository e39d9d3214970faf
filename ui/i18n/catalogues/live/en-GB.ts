// The developer simulator's controls in the dev toolbar: British English, the reference.
export default {
  label: 'Simulator',
  start: 'Start',
  pause: 'Pause',
  stop: 'Stop',
  speed: 'Simulator speed',
  times: '{n}×',
}
