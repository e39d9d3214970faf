// The roast event buttons' labels: British English, the reference.
export default {
  charge: 'Charge',
  dryEnd: 'Dry End',
  firstCrackStart: 'First Crack',
  firstCrackEnd: 'First Crack End',
  secondCrackStart: 'Second Crack',
  secondCrackEnd: 'Second Crack End',
  drop: 'Drop',
  coolingEnd: 'Cooling End',
}
