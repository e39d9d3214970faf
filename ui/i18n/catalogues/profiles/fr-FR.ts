// The coffee profiles screen and its dialogs: French (France).
import type enGB from './en-GB'

export default {
  profiles: {
    empty: 'Aucun profil enregistré. Terminez une torréfaction et enregistrez-la comme profil.',
    active: 'Actif',
    archived: 'Archivé',
    pendingSync: 'En attente de synchronisation',
    cols: {
      name: 'Profil',
      chargeTemp: 'Chargement',
      dropTemp: 'Défournement',
      devTime: 'Développement',
      firstCrack: 'Premier crack',
      targetLoss: 'Perte visée',
      created: 'Créé',
      status: 'Statut',
    },
    detail: {
      greenWeight: 'Poids vert',
      agtronWhole: 'Agtron grain',
      agtronGround: 'Agtron moulu',
      curveTitle: 'Courbe cible',
      noCurveTitle: 'Aucune courbe enregistrée',
      noCurveBody:
        'Ce profil ne stocke que des valeurs cibles, pas une courbe de torréfaction complète. Enregistrez un profil depuis une torréfaction terminée pour capturer sa courbe.',
    },
    saveAs: {
      title: 'Enregistrer comme profil de café',
      blurb:
        'Capturez la courbe réelle de cette torréfaction comme profil réutilisable. Les prochaines torréfactions de ce café pourront la suivre.',
      name: 'Nom du profil',
      description: 'Notes (facultatif)',
      preview: 'Courbe à enregistrer',
      chargeTemp: 'Temp. de chargement',
      dropTemp: 'Temp. de défournement',
      firstCrack: 'Premier crack',
      devTime: 'Développement',
      greenWeight: 'Poids vert',
      targetLoss: 'Perte visée',
      save: 'Enregistrer le profil',
      nameCoffee: 'Profil {coffee}',
      nameRoast: 'Profil de la torréfaction {id}',
      nameNone: 'Profil enregistré',
    },
  },
  coffeeProfiles: {
    filters: {
      searchPlaceholder: 'Rechercher des profils',
      statusAll: 'Tous les statuts',
      sortAll: 'Trier',
    },
    status: {
      active: 'Actif',
      archived: 'Archivé',
    },
    sort: {
      newest: 'Plus récents d’abord',
      name: 'Nom A–Z',
    },
  },
} satisfies typeof enGB
