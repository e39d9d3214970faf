// The cupping form: French (France).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: {
      title: 'Ajouter un cupping',
      roast: 'Torréfaction',
      roastPlaceholder: 'Choisir une torréfaction terminée',
      noRoasts:
        'Aucune torréfaction terminée pour le moment. Terminez d’abord une torréfaction dans Torréfaction live.',
      ctxBatch: 'Lot',
      ctxDate: 'Date',
      ctxOperator: 'Opérateur',
      ctxMachine: 'Machine',
      date: 'Date',
      brewMethod: 'Méthode d’extraction',
      scoring: 'Notation SCA',
      defectTaints: 'Défauts légers (tasses)',
      defectFaults: 'Défauts graves (tasses)',
      notes: 'Notes de dégustation',
      save: 'Enregistrer le cupping',
      defectInvalid: 'Tasses entières, 0 ou plus',
      brewMethods: {
        cuppingBowl: 'Bol de dégustation',
        v60: 'V60',
        aeropress: 'Aeropress',
        espresso: 'Espresso',
        frenchPress: 'Cafetière à piston',
      },
    },
  },
} satisfies typeof enGB
