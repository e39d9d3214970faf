// The lost-feed banner and stale readouts: English (UK), the reference.
export default {
  feedLost: {
    title: 'No readings from {device}',
    age: 'Last reading {seconds} s ago',
    detail: 'The roast clock keeps running; the chart leaves a gap until readings return.',
    unknownDevice: 'the roaster',
  },
}
