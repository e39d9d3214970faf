// The cloud sync texts: French (France).
import type enGB from './en-GB'

export default {
  syncStatus: {
    pillCount: '{n} en attente',
    pending: '{n} élément(s) en attente de synchronisation.',
    failedRetrying: '{n} en échec précédemment ; nouvel essai prévu.',
    lastError: 'Dernière erreur',
    clickForDetails: 'Cliquez pour voir le détail.',
  },
  syncDetails: {
    title: 'Synchronisation en attente',
    retryAll: 'Tout réessayer',
    empty: 'Rien dans la file d’attente. Tout est synchronisé.',
    cols: {
      event: 'Événement',
      age: 'Âge',
      tries: 'Essais',
      lastError: 'Dernière erreur',
      actions: 'Actions',
    },
    showing: '{from}–{to} sur {total}',
    age: {
      seconds: 'il y a {n} s',
      minutes: 'il y a {n} min',
      hours: 'il y a {n} h',
      days: 'il y a {n} j',
    },
    capped: 'Plafonné',
    retry: 'Réessayer',
    retryHint: 'Remettre à zéro les essais de cet événement et réessayer.',
    discard: 'Abandonner',
    discardHint: 'Retirer cet événement de la file sans l’envoyer.',
    discardConfirmTitle: 'Abandonner cet événement ?',
    discardConfirmBody:
      'Le cloud ne recevra pas cette modification. Les données de cet appareil restent telles quelles. Si Kalvetra a aussi besoin de la modification, faites-la directement dans votre compte Kalvetra.',
    discardConfirmAction: 'Abandonner l’événement',
    types: {
      receive: 'Réception de café vert',
      beanUpsert: 'Fiche du catalogue de cafés',
      scheduleCreate: 'Planifier une torréfaction',
      scheduleWeighedOut: 'Marquer comme pesé',
      coffeeProfileUpsert: 'Enregistrer le profil',
      cuppingUpsert: 'Enregistrer la dégustation',
    },
  },
  reconcile: {
    title: 'Bienvenue sur Kalvetra',
    intro: 'Brovika contient des données locales sur cet appareil. Que souhaitez-vous en faire ?',
    sync: {
      title: 'Synchroniser les données existantes',
      body: 'Envoyer les modifications locales vers Kalvetra et récupérer le catalogue du cloud. Recommandé si vous avez utilisé Brovika hors ligne.',
    },
    overwrite: {
      title: 'Écraser avec les données de Kalvetra',
      body: 'Remplacer le café vert et le planning de torréfaction de cet appareil par une copie neuve depuis Kalvetra ; les torréfactions, les profils de café et les cuppings restent. À choisir quand Kalvetra fait foi et que les données locales sont périmées.',
      warning:
        'Cette action est irréversible. Le café vert de cet appareil (cafés, fournisseurs, emplacements, lots et réceptions) et le planning de torréfaction seront supprimés, avec leurs événements en attente. Les torréfactions, les profils de café et les cuppings sont conservés, et leurs événements en attente sont toujours envoyés.',
      confirmBody:
        'Nous allons supprimer les données de café vert et le planning de torréfaction enregistrés sur cet appareil et les remplacer par la version de Kalvetra.',
      confirm: 'Écraser les données locales',
    },
    running: 'Traitement en cours…',
    complete: {
      generic: 'Terminé.',
      allPushed: 'Les {pushed} événements locaux ont tous été envoyés à Kalvetra.',
      somePushed:
        '{pushed} événements envoyés, {failed} en échec. Les événements en échec restent en file et seront réessayés automatiquement.',
      overwriteDone: 'Données locales effacées. Brovika est maintenant synchronisé avec Kalvetra.',
    },
    continue: 'Continuer',
  },
  finder: {
    title: 'Trouver votre chaîne de connexion',
    intro:
      'Brovika se relie à votre compte Kalvetra par une chaîne de connexion. Il suffit d’une minute pour l’obtenir :',
    step1Title: 'Connectez-vous à Kalvetra',
    step1Body:
      'Ouvrez votre compte Kalvetra dans le navigateur, à l’adresse qu’utilise votre torréfaction.',
    step2Title: 'Ouvrez Opérations, puis Configuration',
    step2Body:
      'Dans le menu principal, choisissez Opérations, puis Configuration, et repérez la carte Brovika.',
    step3Title: 'Générez une chaîne de connexion',
    step3Body:
      'Choisissez Générer et donnez à ce torréfacteur un nom que vous reconnaîtrez plus tard.',
    step4Title: 'Copiez-la et collez-la ici',
    step4Body:
      'Copiez la chaîne entière, de kalvetra:// jusqu’à la fin, et collez-la dans le champ de cet écran.',
    gotIt: 'Compris',
  },
  authCarousel: {
    label: 'Ce que Kalvetra apporte',
    slide: 'Diapositive {n}',
  },
  syncErrors: {
    title: 'Échec de la synchronisation cloud',
    network:
      'Impossible de joindre Kalvetra. Vérifiez la connexion internet ; Brovika réessaiera à la prochaine synchronisation.',
    token:
      "Kalvetra n'accepte plus cette connexion. Reconnectez-vous avec une nouvelle chaîne de connexion.",
    server:
      'Kalvetra a répondu par une erreur (HTTP {status}). Brovika réessaiera à la prochaine synchronisation.',
    unreadable: 'Kalvetra a envoyé une réponse que Brovika ne peut pas lire.',
    reported:
      'Kalvetra a signalé que la requête a échoué. Brovika réessaiera à la prochaine synchronisation.',
    redirect:
      "Kalvetra a redirigé la requête vers une autre adresse. Brovika ne suit pas les redirections ; vérifiez l'hôte de la chaîne de connexion.",
    notConnected: "Brovika n'est pas connecté à Kalvetra.",
    storeRefused: "Les données de Kalvetra n'ont pas pu être enregistrées sur cet ordinateur.",
  },
  tenantRecords: {
    skipped:
      "{n} enregistrement de Kalvetra n'a pas pu être lu et n'est pas affiché. | {n} enregistrements de Kalvetra n'ont pas pu être lus et ne sont pas affichés.",
  },
} satisfies typeof enGB
