// The live roast screen's texts: the charge banner and the DROP dialog (American English).
import type enGB from './en-GB'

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
    roastedOut: 'Roasted out',
    loss: '{pct}% roast loss',
    agtronWhole: 'Agtron whole',
    agtronGround: 'Agtron ground',
    notes: 'Notes',
    skip: 'Skip for now',
    save: 'Save & finish',
    saveFailed: 'The roast was not saved: {reason}. It is kept; try again.',
  },
} satisfies typeof enGB
