// The number fields' refusals and the weigh-out check: English (UK), the reference.

export default {
  numberCheck: {
    notNumber: 'Not a number: write it like {example}',
    whole: 'Enter a whole number',
    above: 'Must be above {min}',
    atLeast: 'Must be at least {min}',
    atMost: 'Must be at most {max}',
    minOverMax: 'The minimum ({min}) is above the maximum ({max})',
    year: 'Enter the year as four digits, like 2025',
    roastedAboveZero: 'The roasted weight must be above 0',
    greenAboveZero: 'A roast loss needs a green weight above 0',
    roastedOverGreen: 'The roasted weight cannot exceed the green weight in ({green})',
    overStock: '{entered} kg is more than the lot holds ({stock} kg)',
    farOffTarget: '{entered} kg is more than {share}% off the target of {target} kg',
    confirmTitle: 'Check the weight',
    confirmAnyway: 'Mark the batch weighed out at {entered} kg anyway?',
    correct: 'Correct it',
    confirm: 'Confirm',
  },
}
