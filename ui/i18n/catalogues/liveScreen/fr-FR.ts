// The live roast screen's texts: the charge banner and the DROP dialog (French (France)).
import type enGB from './en-GB'

export default {
  chargeBanner: {
    title: 'Démarrage automatique',
    detail:
      'Nous avons détecté l’enfournement à {time} (saut de {delta}°{unit} depuis {baseline}°{unit}). Ajustez si nécessaire.',
    adjust: 'Ajuster',
    gotIt: 'Compris',
  },
  dropDialog: {
    title: 'Peser la torréfaction',
    text: 'Saisissez le poids torréfié pour clôturer le lot et le transférer dans le stock de café torréfié.',
    greenIn: 'Vert entré',
    greenInvalid: 'Saisissez un poids supérieur à 0',
    roastedOut: 'Torréfié sorti',
    loss: '{pct} % de perte à la torréfaction',
    agtronWhole: 'Agtron grain',
    agtronGround: 'Agtron moulu',
    notes: 'Notes',
    skip: 'Ignorer pour l’instant',
    save: 'Enregistrer et terminer',
    saveFailed:
      'La torréfaction n’a pas été enregistrée : {reason}. Elle est conservée ; réessayez.',
  },
  interruptedRoast: {
    title: 'Une torréfaction a été interrompue',
    text: 'Brovika s’est fermé pendant une torréfaction en cours. Sa courbe et ses événements ont été conservés jusqu’à {elapsed} après le chargement. Terminez-la pour la peser et l’enregistrer, ou abandonnez-la.',
    charged: 'Chargement {time}',
    noDrop: 'Le défournement n’a pas été marqué : il est placé à la dernière mesure.',
    finish: 'Terminer la torréfaction',
    discard: 'Abandonner la torréfaction',
    discardFailed: 'La torréfaction n’a pas été abandonnée : {reason}',
  },
} satisfies typeof enGB
