// The live roast screen's texts: the charge banner and the DROP dialog (Italian).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Avvio automatico',
    detail:
      'Abbiamo rilevato la carica alle {time} (salto di {delta}°{unit} da {baseline}°{unit}). Regola se necessario.',
    adjust: 'Regola',
    gotIt: 'Ho capito',
  },
  dropDialog: {
    title: 'Pesa la tostatura',
    text: 'Inserisci il peso tostato per chiudere il lotto e spostarlo nell’inventario del tostato.',
    greenIn: 'Verde in entrata',
    roastedOut: 'Tostato in uscita',
    loss: '{pct}% di calo di tostatura',
    agtronWhole: 'Agtron chicchi interi',
    agtronGround: 'Agtron macinato',
    notes: 'Note',
    skip: 'Salta per ora',
    save: 'Salva e termina',
    saveFailed: 'La tostatura non è stata salvata: {reason}. Viene conservata; riprova.',
  },
} satisfies typeof enGB
