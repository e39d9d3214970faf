// The live roast screen's texts: the charge banner and the DROP dialog (Slovenian).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Samodejno zagnano',
    detail:
      'Polnjenje smo zaznali ob {time} (skok za {delta}°{unit} od {baseline}°{unit}). Po potrebi prilagodite.',
    adjust: 'Prilagodi',
    gotIt: 'Razumem',
  },
  dropDialog: {
    title: 'Stehtajte praženje',
    text: 'Vnesite praženo težo, da zaključite serijo in jo premaknete v zalogo pražene kave.',
    greenIn: 'Zelena noter',
    greenInvalid: 'Vnesite težo, večjo od 0',
    roastedOut: 'Pražena ven',
    loss: '{pct} % izgube pri praženju',
    agtronWhole: 'Agtron zrna',
    agtronGround: 'Agtron mleta',
    notes: 'Opombe',
    skip: 'Za zdaj preskoči',
    save: 'Shrani in zaključi',
    saveFailed: 'Praženje ni bilo shranjeno: {reason}. Ohranjeno je; poskusite znova.',
  },
  interruptedRoast: {
    title: 'Praženje je bilo prekinjeno',
    text: 'Brovika se je zaprla med praženjem. Njegova krivulja in dogodki so bili ohranjeni do {elapsed} po polnjenju. Dokončajte praženje, da ga stehtate in shranite, ali ga zavrzite.',
    charged: 'Polnjenje {time}',
    noDrop: 'Praznjenje ni bilo označeno: upošteva se ob zadnji meritvi.',
    finish: 'Dokončaj praženje',
    discard: 'Zavrzi praženje',
    discardFailed: 'Praženje ni bilo zavrženo: {reason}',
  },
} satisfies typeof enGB
