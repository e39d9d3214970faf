// The roasts screen and its dialogs: French (France).
import type enGB from './en-GB'

export default {
  roasts: {
    empty:
      'Aucune torréfaction terminée pour l’instant. Lancez une torréfaction depuis le Planning.',
    filters: {
      searchPlaceholder: 'Rechercher des torréfactions…',
      coffeeAll: 'Tous les cafés',
      operatorAll: 'Tous les opérateurs',
      machineAll: 'Toutes les machines',
      profileAll: 'Tous les profils',
    },
    cols: {
      batch: 'Lot',
      date: 'Date',
      coffee: 'Café',
      profile: 'Profil',
      machine: 'Machine',
      operator: 'Opérateur',
      in: 'Entrée',
      out: 'Sortie',
      loss: 'Perte',
      duration: 'Durée',
      score: 'Note',
    },
    detail: {
      noCurveTitle: 'Aucune courbe de torréfaction enregistrée',
      noCurveBody:
        'Cette torréfaction n’a pas de données de température. Les courbes sont enregistrées quand la torréfaction se fait avec une machine connectée ou le simulateur intégré.',
      turningPoint: 'Point de retournement',
      totalTime: 'Durée totale',
      devRatio: 'Ratio de développement',
      notes: 'Notes',
      targetMissing: 'La cible {name} n’est plus sur cet ordinateur.',
      targetLoading: 'Chargement de la cible {name}…',
      compare: 'Comparer',
      compareTitle: 'Comparer des torréfactions',
      compareScopeAll: 'Toutes les torréfactions de ce café',
      compareScopeMachine: '{count} dernières sur cette machine',
      compareScopeRecent: '{count} plus récentes',
      compareShowRecent: 'Récentes seulement',
      compareShowAll: 'Tout afficher ({count})',
      compareEmpty: 'Aucune autre torréfaction de ce café pour l’instant.',
      compareProfileTag: 'Profil de référence',
      compareLimit:
        'Comparer jusqu’à {max} courbes garde le graphique lisible. Désélectionnez-en une pour échanger.',
      untitled: 'Torréfaction sans titre',
    },
    events: 'Événements',
    saveAsProfile: 'Enregistrer comme profil',
    addCupping: 'Ajouter une dégustation',
  },
  roast: {
    events: {
      charge: 'Chargement',
      dryEnd: 'Fin du séchage',
      firstCrackStart: 'Premier crack',
      firstCrackEnd: 'Fin du premier crack',
      secondCrackStart: 'Second crack',
      secondCrackEnd: 'Fin du second crack',
      drop: 'Défournement',
      coolingEnd: 'Fin du refroidissement',
    },
    live: {
      targetLegend: 'Cible : {name}',
    },
  },
} satisfies typeof enGB
