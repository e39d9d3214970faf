// The inventory texts: French (France).
import type enGB from './en-GB'

export default {
  inventory: {
    syncing: 'Synchronisation…',
    refresh: 'Actualiser',
    receive: 'Réceptionner du vert',
    retry: 'Réessayer',
    syncFailed: 'Échec de la synchronisation cloud',
    offline: {
      title: 'Travail hors ligne',
      body: 'Connectez-vous à Kalvetra pour importer votre stock de café vert. Vous pouvez toujours réceptionner des sacs localement ; ils seront synchronisés dès que vous serez connecté.',
    },
    filters: {
      search: 'Rechercher café, fournisseur, lot…',
      country: 'Pays',
      process: 'Procédé',
      supplier: 'Fournisseur',
      location: 'Emplacement',
    },
    cols: {
      bean: 'Café',
      country: 'Pays',
      process: 'Procédé',
      supplier: 'Fournisseur',
      lot: 'Lot',
      location: 'Emplacement',
      onHand: 'En stock',
      status: 'Statut',
    },
    pendingSync: 'Synchronisation en attente',
    synced: 'Synchronisé',
    discard: 'Supprimer',
    discardTooltip: 'Retirer ce lot. Possible uniquement pour les lots pas encore synchronisés.',
    empty: 'Aucun café vert en stock. Réceptionnez un sac pour commencer.',
    discardConfirmTitle: 'Supprimer ce lot ?',
    discardConfirmBody:
      "Ce lot n'a pas encore été synchronisé avec Kalvetra. La suppression retire la ligne locale et l'événement de synchronisation en attente. Aucune donnée ne quitte votre appareil.",
    discardConfirmAction: 'Supprimer le lot',
  },
  dialogs: {
    receiveGreens: {
      title: 'Réceptionner du vert',
      offlineNote:
        "Vous êtes hors ligne. Nous l'enregistrons localement et l'enverrons à Kalvetra à votre reconnexion.",
      bean: 'Café',
      untitledBean: 'Café sans nom',
      pendingSync: 'synchronisation en attente',
      weight: 'Poids',
      received: 'Reçu le',
      location: "Emplacement d'entrepôt",
      locationPlaceholder: "Choisir un emplacement d'entrepôt",
      locationsManagedInCloud:
        "Les emplacements d'entrepôt sont gérés dans Kalvetra Cloud. Ajoutez-les là-bas pour les voir ici.",
      lotNumber: 'Numéro de lot',
      lotNumberPlaceholder: 'Référence de lot facultative',
      notes: 'Notes',
      receive: 'Réceptionner',
    },
    inventoryLot: {
      lot: 'Lot',
      bean: 'Café',
      supplier: 'Fournisseur',
      onHand: 'En stock',
      received: 'Reçu le',
      editDetails: 'Modifier les détails',
      lotNumber: 'Numéro de lot',
      location: "Emplacement d'entrepôt",
      locationPlaceholder: 'Choisir un emplacement',
      notes: 'Notes',
      save: 'Enregistrer les modifications',
      actions: 'Actions',
      writeoff: 'Déduire du poids',
      delete: 'Supprimer le lot',
      writeoffBlurb:
        "Déduisez une partie du poids de ce lot : altération, échantillons ou toute autre raison pour laquelle le sac n'est plus en stock. Solde actuel : {onHand} kg.",
      writeoffAmount: 'Quantité à déduire',
      writeoffExceeds: 'Vous ne pouvez pas déduire plus que le solde actuel ({onHand} kg).',
      reason: 'Motif',
      reasonPlaceholder: 'Altération, échantillon, renversé…',
      writeoffAction: 'Déduire',
      deleteConfirmTitle: 'Supprimer ce lot ?',
      deleteConfirmBody:
        "Le lot sera retiré localement du stock et un événement de suppression sera envoyé à Kalvetra à votre reconnexion. Impossible d'annuler dans Brovika.",
      deleteConfirmAction: 'Supprimer le lot',
    },
  },
} satisfies typeof enGB
