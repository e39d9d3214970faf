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
    greenInvalid: 'Inserisci un peso maggiore di 0',
    roastedOut: 'Tostato in uscita',
    loss: '{pct}% di calo di tostatura',
    agtronWhole: 'Agtron chicchi interi',
    agtronGround: 'Agtron macinato',
    notes: 'Note',
    skip: 'Salta per ora',
    save: 'Salva e termina',
    saveFailed: 'La tostatura non è stata salvata: {reason}. Viene conservata; riprova.',
  },
  interruptedRoast: {
    title: 'Una tostatura è stata interrotta',
    text: 'Brovika si è chiuso durante una tostatura in corso. La curva e gli eventi sono stati conservati fino a {elapsed} dopo il carico. Completala per pesarla e salvarla, oppure scartala.',
    charged: 'Carico {time}',
    noDrop: 'Lo scarico non è stato segnato: viene preso all’ultima lettura.',
    finish: 'Completa tostatura',
    discard: 'Scarta tostatura',
    discardFailed: 'La tostatura non è stata scartata: {reason}',
  },
} satisfies typeof enGB
