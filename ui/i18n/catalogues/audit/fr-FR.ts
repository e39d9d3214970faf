// The texts of Preferences' audit log section: French (France).
import type enGB from './en-GB'

export default {
  subtitle:
    'Chaque modification du stock et du planning de votre torréfaction, depuis Brovika et depuis le web.',
  notConnectedTitle: 'Connectez-vous pour voir le journal d’audit',
  notConnectedText:
    'Le journal d’audit est conservé sur Kalvetra. Connectez cette installation de Brovika pour récupérer l’historique.',
  filterPlaceholder: 'Tous les types d’événement',
  refresh: 'Actualiser',
  cols: {
    when: 'Quand',
    event: 'Événement',
    details: 'Détails',
    source: 'Source',
  },
  sourceBrovika: 'Brovika',
  sourceWeb: 'Web',
  emptyTitle: 'Aucune entrée pour l’instant',
  emptyText:
    'Dès que vous recevrez du café vert, planifierez des torréfactions et gérerez des lots, chaque modification apparaîtra ici.',
  types: {
    receive: 'Café vert reçu',
    lotUpdate: 'Lot modifié',
    lotWriteoff: 'Lot sorti du stock',
    lotDelete: 'Lot supprimé',
    beanUpsert: 'Grain ajouté',
    supplierUpsert: 'Fournisseur ajouté',
    scheduleCreate: 'Torréfaction planifiée',
    scheduleWeighedOut: 'Torréfaction pesée',
  },
} satisfies typeof enGB
