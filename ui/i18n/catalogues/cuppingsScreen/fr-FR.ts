// The cuppings screen and the cupping detail: French (France).
import type enGB from './en-GB'

export default {
  cuppings: {
    create: { button: 'Cupping' },
    empty: 'Aucun cupping pour l’instant. Ajoutez-en un depuis une torréfaction terminée.',
    cols: {
      date: 'Date',
      coffee: 'Café',
      roast: 'Torréfaction',
      cupper: 'Dégustateur',
      score: 'Note',
      notes: 'Notes',
    },
    filters: {
      searchPlaceholder: 'Rechercher des cuppings…',
      coffeeAll: 'Tous les cafés',
      cupperAll: 'Tous les dégustateurs',
      dateAll: 'Toute date',
      date7: '7 derniers jours',
      date30: '30 derniers jours',
      date90: '90 derniers jours',
    },
    views: {
      radar: 'Radar',
      compare: 'Comparer',
      wheel: 'Roue',
      sheet: 'Fiche',
      bars: 'Barres',
    },
    attrs: {
      aroma: 'Arôme',
      flavor: 'Saveur',
      aftertaste: 'Arrière-goût',
      acidity: 'Acidité',
      body: 'Corps',
      balance: 'Équilibre',
      uniformity: 'Uniformité',
      cleanCup: 'Tasse propre',
      sweetness: 'Douceur',
      overall: 'Impression générale',
    },
    band: {
      unscored: 'Non noté',
      outstanding: 'Exceptionnel',
      excellent: 'Excellent',
      veryGood: 'Très bon',
      belowSpecialty: 'Sous le seuil specialty',
    },
    wheel: {
      fruity: 'Fruité',
      floral: 'Floral',
      sweet: 'Sucré',
      nutcocoa: 'Noix / Cacao',
      spice: 'Épicé',
      roasted: 'Torréfié',
      green: 'Vert / Végétal',
      ferment: 'Acide / Fermenté',
      other: 'Autre',
    },
    detail: {
      defects: 'Défauts',
      noDescriptors: 'Aucune note de dégustation enregistrée.',
      compareTitle: 'Comparer les cuppings',
      compareEmpty: 'Aucun autre cupping de ce café pour l’instant.',
    },
  },
} satisfies typeof enGB
