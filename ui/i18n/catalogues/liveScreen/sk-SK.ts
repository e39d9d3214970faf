// The live roast screen's texts: the charge banner and the DROP dialog (Slovak).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Spustené automaticky',
    detail:
      'Naplnenie sme zistili o {time} (skok o {delta}°{unit} z {baseline}°{unit}). V prípade potreby upravte.',
    adjust: 'Upraviť',
    gotIt: 'Rozumiem',
  },
  dropDialog: {
    title: 'Odvážte praženie',
    text: 'Zadajte praženú hmotnosť, aby sa dávka uzavrela a presunula do zásob praženej kávy.',
    greenIn: 'Zelená dnu',
    greenInvalid: 'Zadajte hmotnosť väčšiu ako 0',
    roastedOut: 'Pražená von',
    loss: '{pct} % straty praženia',
    agtronWhole: 'Agtron zrná',
    agtronGround: 'Agtron mletá',
    notes: 'Poznámky',
    skip: 'Zatiaľ preskočiť',
    save: 'Uložiť a dokončiť',
    saveFailed: 'Praženie sa neuložilo: {reason}. Zostáva zachované; skúste to znova.',
  },
  interruptedRoast: {
    title: 'Praženie bolo prerušené',
    text: 'Brovika sa zatvorila počas prebiehajúceho praženia. Jeho krivka a udalosti sa zachovali až do {elapsed} po násype. Dokončite praženie, aby ste ho odvážili a uložili, alebo ho zahoďte.',
    charged: 'Násyp {time}',
    noDrop: 'Výsyp nebol označený: berie sa pri poslednom meraní.',
    finish: 'Dokončiť praženie',
    discard: 'Zahodiť praženie',
    discardFailed: 'Praženie sa nezahodilo: {reason}',
  },
} satisfies typeof enGB
