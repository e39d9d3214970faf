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
    roastedOut: 'Pražená von',
    loss: '{pct} % straty praženia',
    agtronWhole: 'Agtron zrná',
    agtronGround: 'Agtron mletá',
    notes: 'Poznámky',
    skip: 'Zatiaľ preskočiť',
    save: 'Uložiť a dokončiť',
    saveFailed: 'Praženie sa neuložilo: {reason}. Zostáva zachované; skúste to znova.',
  },
} satisfies typeof enGB
