// The live roast screen's texts: the charge banner and the DROP dialog (German (Germany)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Automatisch gestartet',
    detail:
      'Die Befüllung wurde um {time} erkannt (Sprung um {delta}°{unit} von {baseline}°{unit}). Passen Sie sie bei Bedarf an.',
    adjust: 'Anpassen',
    gotIt: 'Verstanden',
  },
  dropDialog: {
    title: 'Röstung auswiegen',
    text: 'Geben Sie das Röstgewicht ein, um die Charge abzuschließen und in den Röstkaffeebestand zu übernehmen.',
    greenIn: 'Rohkaffee rein',
    greenInvalid: 'Geben Sie ein Gewicht über 0 ein',
    roastedOut: 'Röstkaffee raus',
    loss: '{pct} % Röstverlust',
    agtronWhole: 'Agtron ganze Bohne',
    agtronGround: 'Agtron gemahlen',
    notes: 'Notizen',
    skip: 'Vorerst überspringen',
    save: 'Speichern & abschließen',
    saveFailed:
      'Die Röstung wurde nicht gespeichert: {reason}. Sie bleibt erhalten; versuchen Sie es erneut.',
  },
  interruptedRoast: {
    title: 'Eine Röstung wurde unterbrochen',
    text: 'Brovika wurde während einer laufenden Röstung beendet. Kurve und Ereignisse sind bis {elapsed} nach dem Chargieren erhalten. Schließen Sie die Röstung ab, um sie auszuwiegen und zu speichern, oder verwerfen Sie sie.',
    charged: 'Chargiert {time}',
    noDrop: 'Der Abwurf wurde nicht markiert: Er wird beim letzten Messwert angesetzt.',
    finish: 'Röstung abschließen',
    discard: 'Röstung verwerfen',
    discardFailed: 'Die Röstung wurde nicht verworfen: {reason}',
  },
} satisfies typeof enGB
