// The marketplace texts: French (France).
import type enGB from './en-GB'

export default {
  sellGreen: {
    sell: 'Vendre',
    sellTooltip: 'Mettre ce lot en vente sur la place de marché Kalvetra.',
    connectPrompt:
      'La mise en vente se fait sur Kalvetra. Connectez Brovika à votre compte Kalvetra pour publier ce lot.',
    offlinePrompt:
      'Vous êtes en mode hors ligne. Reconnectez-vous à Kalvetra pour mettre ce lot en vente.',
    connect: 'Se connecter à Kalvetra',
    reconnect: 'Se reconnecter',
    lot: 'Lot',
    onHand: 'en stock',
    lotNotSynced:
      "Ce lot n'est pas encore arrivé sur Kalvetra. Il doit être synchronisé avant de pouvoir être mis en vente sur la place de marché. Surveillez la pastille de synchronisation en attente dans l'en-tête — dès qu'elle disparaît, revenez le mettre en vente.",
    success:
      'Votre lot est maintenant en vente sur la place de marché Kalvetra. Les acheteurs le voient immédiatement.',
    weight: 'Poids',
    pricePerKg: 'Prix au kg',
    exceeds: 'Vous pouvez mettre en vente au plus {onHand} kg de ce lot.',
    availableFrom: 'Disponible à partir du',
    availableFromHint:
      'Laissez vide pour du disponible (spot). Choisissez une date future pour une offre flottante ou à terme.',
    clearDate: 'Effacer la date',
    notes: 'Notes pour les acheteurs',
    notesPlaceholder: 'Facultatif. Notes de cupping, emballage, options de livraison, etc.',
    submit: 'Mettre en vente',
  },
  inMarket: {
    title: 'En vente sur la place de marché',
    refresh: 'Actualiser',
    error: 'Impossible de charger vos offres. Réessayez.',
    offlineHint: 'Reconnectez-vous à Kalvetra pour voir vos offres actives sur la place de marché.',
    cols: {
      bean: 'Café',
      available: 'Disponible',
      price: 'Prix',
      shipsFrom: 'Expédié à partir du',
      sold: 'Vendu',
    },
    availableNow: 'Disponible maintenant',
    withdraw: 'Retirer',
    withdrawTooltip:
      'Retirer cette offre de la place de marché. Le poids revient dans votre stock.',
  },
  buyGreen: {
    filters: {
      search: 'Rechercher un café, une origine, un producteur…',
      allOrigins: 'Toutes les origines',
      allProcesses: 'Tous les procédés',
      allShipFrom: "Tous les pays d'expédition",
    },
    loading: 'Chargement…',
    refresh: 'Actualiser',
    notPairedHint: 'La consultation est gratuite. Associez Brovika à Kalvetra pour acheter un lot.',
    error: 'Impossible de charger les offres. Réessayez dans un instant.',
    cols: {
      coffee: 'Café',
      origin: 'Origine',
      process: 'Procédé',
      sca: 'SCA',
      available: 'Disponible',
      price: 'Prix',
    },
    procureAction: 'Acheter',
    empty:
      'Aucune offre ne correspond à vos filtres pour le moment. Revenez plus tard ou élargissez la recherche dans Kalvetra.',
    emptyNotPaired:
      'Connectez Brovika à un compte Kalvetra pour voir les offres en direct sur la place de marché.',
    procure: {
      connectPrompt:
        "Un achat envoie une commande au vendeur via Kalvetra. Connectez d'abord Brovika à votre compte Kalvetra.",
      offlinePrompt:
        'Vous êtes en mode hors ligne. Reconnectez-vous à Kalvetra pour passer cette commande.',
      connect: 'Se connecter à Kalvetra',
      reconnect: 'Se reconnecter',
      available: 'Disponible',
      price: 'Prix',
      success:
        "Commande envoyée à Kalvetra. Le vendeur confirmera les détails d'expédition de son côté.",
      amount: 'Quantité à acheter',
      exceeds: 'Seulement {kg} kg disponibles dans ce lot.',
      estimatedTotal: 'Total estimé',
      notes: 'Notes pour le vendeur',
      notesPlaceholder:
        "Facultatif. Tout ce que le vendeur doit savoir sur la livraison, l'emballage ou les échantillons.",
      submit: 'Passer la commande',
    },
  },
} satisfies typeof enGB
