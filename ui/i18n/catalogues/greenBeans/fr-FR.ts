// The green coffee catalogue's texts: French (France).
import type enGB from './en-GB'

export default {
  greenBeans: {
    syncing: 'Synchronisation…',
    refresh: 'Actualiser',
    add: 'Café',
    filters: {
      search: 'Rechercher nom, pays, variété…',
      country: 'Pays',
      process: 'Procédé',
      supplier: 'Fournisseur',
    },
    cols: {
      name: 'Nom',
      country: 'Pays',
      process: 'Procédé',
      variety: 'Variété',
      supplier: 'Fournisseur',
      lots: 'Lots',
      onHand: 'En stock',
    },
    empty: 'Aucune variété de café pour l’instant. Ajoutez-en une pour commencer.',
    fields: {
      name: 'Nom',
      country: 'Pays',
      process: 'Procédé',
      supplier: 'Fournisseur',
      newSupplier: 'Nouveau',
      producer: 'Producteur',
      farm: 'Ferme',
      variety: 'Variété',
      harvestYear: 'Année de récolte',
      altitude: 'Altitude',
      altitudeMin: 'Altitude (min.)',
      altitudeMax: 'Altitude (max.)',
      cuppingScore: 'Note de cupping',
      notes: 'Notes',
    },
    detail: {
      untitled: 'Café sans nom',
      edit: 'Modifier',
      cloudManaged:
        'Ce café est synchronisé avec Kalvetra Cloud. Vos modifications ici mettent à jour les deux, même hors ligne.',
      bagsOnHand: 'Sacs en stock',
      noLots:
        'Aucun sac de ce café en stock pour l’instant. Utilisez « Réceptionner du vert » dans Inventaire pour en enregistrer un.',
      lotNumber: 'Numéro de lot',
      location: 'Emplacement',
      onHand: 'En stock',
      received: 'Reçu le',
      save: 'Enregistrer les modifications',
      discard: 'Annuler les modifications',
    },
    create: {
      title: 'Ajouter un café vert',
      intro:
        'Définissez une nouvelle variété de café. Enregistrée localement et synchronisée avec Kalvetra dès que vous êtes en ligne.',
      code: 'Code du café',
      codeHint:
        'Code court utilisé dans les numéros de fournée (ex. EGSH). Synchronisé avec Kalvetra.',
      save: 'Enregistrer le café',
      pendingSync: 'synchronisation en attente',
    },
  },
} satisfies typeof enGB
