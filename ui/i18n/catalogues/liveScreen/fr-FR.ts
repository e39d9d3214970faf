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
} satisfies typeof enGB
