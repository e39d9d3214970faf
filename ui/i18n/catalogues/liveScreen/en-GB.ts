// The live roast screen's texts: the charge banner, the DROP dialog and the offer of an
// interrupted roast (British English, the reference).
export default {
  chargeBanner: {
    title: 'Auto-started',
    detail:
      'We detected the charge at {time} ({delta}°{unit} step from {baseline}°{unit}). Adjust if needed.',
    adjust: 'Adjust',
    gotIt: 'Got it',
  },
  dropDialog: {
    title: 'Weigh out the roast',
    text: 'Enter the roasted weight to close the batch and move it into roasted inventory.',
    greenIn: 'Green in',
    greenInvalid: 'Enter a weight above 0',
    roastedOut: 'Roasted out',
    loss: '{pct}% roast loss',
    agtronWhole: 'Agtron whole',
    agtronGround: 'Agtron ground',
    notes: 'Notes',
    skip: 'Skip for now',
    save: 'Save & finish',
    saveFailed: 'The roast was not saved: {reason}. It is kept; try again.',
  },
  interruptedRoast: {
    title: 'A roast was interrupted',
    text: 'Brovika closed while a roast was under way. Its curve and events were kept up to {elapsed} after the charge. Finish it to weigh it out and store it, or discard it.',
    charged: 'Charged {time}',
    noDrop: 'The drop was not marked: it is taken at the last reading.',
    finish: 'Finish roast',
    discard: 'Discard roast',
    discardFailed: 'The roast was not discarded: {reason}',
  },
}
