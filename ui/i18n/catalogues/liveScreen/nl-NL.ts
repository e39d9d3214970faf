// The live roast screen's texts: the charge banner and the DROP dialog (Dutch).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Automatisch gestart',
    detail:
      'We hebben het laden gedetecteerd om {time} (sprong van {delta}°{unit} vanaf {baseline}°{unit}). Pas aan indien nodig.',
    adjust: 'Aanpassen',
    gotIt: 'Begrepen',
  },
  dropDialog: {
    title: 'Branding afwegen',
    text: 'Voer het gebrande gewicht in om de batch af te sluiten en naar de voorraad gebrande koffie te verplaatsen.',
    greenIn: 'Groen erin',
    greenInvalid: 'Voer een gewicht boven 0 in',
    roastedOut: 'Gebrand eruit',
    loss: '{pct}% brandverlies',
    agtronWhole: 'Agtron hele boon',
    agtronGround: 'Agtron gemalen',
    notes: 'Notities',
    skip: 'Nu overslaan',
    save: 'Opslaan & afronden',
    saveFailed: 'De branding is niet opgeslagen: {reason}. Ze blijft bewaard; probeer het opnieuw.',
  },
  interruptedRoast: {
    title: 'Een branding is onderbroken',
    text: 'Brovika werd afgesloten tijdens een lopende branding. De curve en gebeurtenissen zijn bewaard tot {elapsed} na het vullen. Rond de branding af om haar te wegen en op te slaan, of verwijder haar.',
    charged: 'Gevuld {time}',
    noDrop: 'Het lossen is niet gemarkeerd: het wordt op de laatste meting gezet.',
    finish: 'Branding afronden',
    discard: 'Branding verwijderen',
    discardFailed: 'De branding is niet verwijderd: {reason}',
  },
} satisfies typeof enGB
