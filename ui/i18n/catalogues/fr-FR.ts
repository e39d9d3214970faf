// French (France). No feature list: the sign-in screen shows the en-GB one.
// Spaces before ? and : and inside « » are no-break spaces, as French typography wants.
import help from './help/fr-FR.json'
import backups from './backups/fr-FR'
import analysis from './analysis/fr-FR'
import audit from './audit/fr-FR'
import hardware from './hardware/fr-FR'
import roastsTexts from './roasts/fr-FR'
import profilesTexts from './profiles/fr-FR'
import scheduleTexts from './schedule/fr-FR'
import scheduleScreen from './schedule/screen/fr-FR'
import preferences from './preferences/fr-FR'
import sync from './sync/fr-FR'
import inventoryTexts from './inventory/fr-FR'
import greenBeansTexts from './greenBeans/fr-FR'
import marketTexts from './market/fr-FR'
import cuppingForm from './cuppingForm/fr-FR'
import devSimulator from './live/fr-FR'
import roastEvents from './live/events/fr-FR'
import cockpit from './cockpit/fr-FR'
import waitingTexts from './waiting/fr-FR'
import liveScreen from './liveScreen/fr-FR'
import feedLost from './feedLost/fr-FR'
import numberCheck from './numberCheck/fr-FR'
import type { CatalogueWithoutFeatures } from './types'
import cuppingsScreen from './cuppingsScreen/fr-FR'

const frFR = {
  app: {
    name: 'Kalvetra Brovika',
    version: 'Version',
  },
  auth: {
    heading: 'Connecter ce torréfacteur',
    subheading:
      'Collez la chaîne de connexion de votre compte Kalvetra pour synchroniser planning, stock et torréfactions.',
    connectionString: {
      label: 'Chaîne de connexion',
      placeholder: "kalvetra://kalvetra_…{'@'}your-roastery.kalvetra.com",
    },
    findConnectionString: 'Où la trouver ?',
    connect: 'Se connecter à Kalvetra',
    useOffline: 'Utiliser hors ligne',
    problems: {
      empty: 'Collez la chaîne de connexion de votre compte Kalvetra pour vous connecter.',
      scheme: 'Une chaîne de connexion commence par kalvetra://',
      token:
        'Après kalvetra:// vient le jeton d’accès : kalvetra_ suivi de lettres, chiffres, _ ou -.',
      host: "Après le jeton viennent {'@'} et l’hôte de votre brûlerie, par exemple your-roastery.kalvetra.com.",
      path: 'Rien ne peut suivre l’hôte, sauf un seul /.',
    },
    errors: {
      invalid_uri:
        'Cela ne ressemble pas à une chaîne de connexion Kalvetra. Elle doit commencer par kalvetra://. Copiez la vôtre depuis Kalvetra, Opérations, Configuration, Brovika.',
      network_error:
        'Impossible de joindre votre compte Kalvetra. Vérifiez votre connexion internet et l’hôte indiqué dans la chaîne de connexion, puis réessayez.',
      handshake_failed:
        'Kalvetra n’a pas répondu comme prévu. Générez une nouvelle chaîne de connexion dans Opérations, Configuration, Brovika et réessayez.',
      token_revoked:
        'Kalvetra ne reconnaît pas cette connexion. Elle a peut-être été révoquée. Générez-en une nouvelle dans Opérations, Configuration, Brovika.',
    },
  },
  authMarketing: {
    brovikaBadge: 'Enregistrement des torréfactions pour Kalvetra',
    welcome: 'Bienvenue dans Kalvetra Brovika',
    intro:
      'Brovika se place à côté de votre torréfacteur : il enregistre chaque torréfaction en direct et garde votre brûlerie synchronisée avec Kalvetra.',
    brovikaDoes: 'Brovika enregistre',
    brovikaDoesBody:
      'Températures du grain et de l’environnement, RoR (vitesse de montée) et événements de torréfaction, en direct depuis la machine, même sans Internet.',
    kalvetraDoes: 'Kalvetra gère la brûlerie',
    kalvetraDoesBody:
      'Planning, stock de café vert, cuppings et équipe, partagés entre tous les torréfacteurs de votre site.',
    ctaCloudHeadline: 'Pas encore sur Kalvetra ?',
    ctaCloudBody:
      'Créez un compte Kalvetra pour votre brûlerie, puis revenez avec sa chaîne de connexion.',
    ctaCloudButton: 'Visiter Kalvetra',
  },
  common: {
    save: 'Enregistrer',
    cancel: 'Annuler',
    close: 'Fermer',
    delete: 'Supprimer',
    back: 'Retour',
    pagination: {
      range: '{from}–{to} sur {total}',
      prev: 'Précédent',
      next: 'Suivant',
    },
    filters: {
      clear: 'Effacer les filtres',
      noMatches: 'Aucun résultat pour ces filtres',
    },
  },
  nav: {
    liveRoast: 'Torréfaction live',
    schedule: 'Planning',
    roasts: 'Torréfactions',
    inventory: 'Stock',
    greenBeans: 'Café vert',
    coffeeProfiles: 'Profils de café',
    cuppings: 'Cuppings',
    buyGreen: 'Achat de café vert',
  },
  dev: {
    label: 'DEV',
    appMode: 'Mode de l’app',
    modes: { auth: 'Connexion', app: 'App' },
    liveState: 'État live',
    liveStates: { idle: 'En attente', active: 'Actif' },
    simulator: devSimulator,
  },
  screenshot: {
    saved: 'Capture d’écran enregistrée',
    failed: 'Impossible d’enregistrer la capture d’écran',
    noChart: 'Aucun graphique à capturer : ouvrez d’abord la vue de torréfaction live',
    permissionNeeded: 'L’autorisation « Enregistrement de l’écran » est nécessaire pour la capture',
    reveal: 'Afficher dans le dossier',
    allow: 'Autoriser l’enregistrement de l’écran',
  },
  update: {
    available: 'Mise à jour disponible',
    download: 'Télécharger',
    installing: 'Installation de la mise à jour',
    downloadingPct: 'Téléchargement… {pct} %',
    preparing: 'Préparation du téléchargement…',
    failed:
      'La mise à jour automatique n’a pas pu être appliquée. Téléchargez plutôt la dernière version.',
    versionLine: 'Kalvetra Brovika {version} est prêt à être installé.',
    now: 'Mettre à jour',
    checking: 'Recherche de mises à jour…',
    upToDate: 'Brovika est à jour',
    checkFailedTitle: 'Impossible de rechercher les mises à jour',
    currentVersion: 'Vous avez la dernière version, {version}.',
    checkFailed: 'Vérifiez votre connexion ou téléchargez la dernière version.',
  },
  beta: {
    chip: 'Bêta',
    title: 'Kalvetra Brovika est en version bêta',
    body: 'Vous pourriez rencontrer des bugs pendant que nous publions rapidement des mises à jour en route vers la version stable. Vos torréfactions et votre inventaire restent en sécurité : tout est synchronisé avec le cloud, et le travail hors ligne est mis en file d’attente localement jusqu’à ce qu’il puisse être envoyé.',
    cta: 'J’ai compris',
  },
  damagedDb: {
    title: 'Le fichier de la base de données est endommagé',
    body: 'Une vérification au démarrage a trouvé des dommages dans la base de données locale. Rien n’est enregistré tant que vous n’avez pas restauré un instantané ou choisi de continuer avec le fichier tel quel.',
    findings: 'Constat : {findings}',
    offer: 'Instantané le plus récent avant ce démarrage : {when}',
    safety: 'Le fichier endommagé est conservé comme instantané à part avant la restauration.',
    noSnapshot: 'Aucun instantané antérieur à ce démarrage n’est disponible pour la restauration.',
    restore: 'Restaurer l’instantané',
    goOn: 'Continuer avec le fichier endommagé',
    snapshotDamaged:
      'Cet instantané n’a pas pu être restauré non plus ({reason}) ; le précédent est proposé.',
    restoreFailed: 'L’instantané n’a pas pu être restauré : {reason}',
    goOnFailed: 'Impossible de continuer : {reason}',
  },
  preferences,
  settings: {
    chart: waitingTexts.chart,
    appearance: {
      theme: 'Thème',
      themes: {
        auto: 'Auto',
        light: 'Clair',
        dark: 'Sombre',
      },
      language: 'Langue',
    },
  },
  backups,
  audit,
  help,
  schedule: {
    title: 'Planning',
    subtitle: 'Torréfactions prévues et en cours aujourd’hui',
    ...scheduleTexts,
    ...scheduleScreen.schedule,
  },
  roasts: {
    title: 'Torréfactions',
    subtitle: 'Archives des torréfactions terminées',
    ...roastsTexts.roasts,
  },
  roast: {
    ...roastsTexts.roast,
    ...cockpit.roast,
    live: { ...roastsTexts.roast.live, ...scheduleScreen.roastLive, ...cockpit.roast.live },
  },
  inventory: {
    title: 'Stock',
    subtitle: 'Sacs de café vert en stock',
    ...inventoryTexts.inventory,
  },
  greenBeans: {
    title: 'Café vert',
    subtitle: 'Catalogue des variétés de café vert',
    ...greenBeansTexts.greenBeans,
  },
  profiles: {
    title: 'Profils de café',
    subtitle: 'Modèles de torréfaction enregistrés pour la prochaine fois',
    ...profilesTexts.profiles,
  },
  coffeeProfiles: profilesTexts.coffeeProfiles,
  cuppings: {
    title: 'Cuppings',
    subtitle: 'Évaluations de dégustation de tous les cafés',
    ...cuppingForm.cuppings,
    ...cuppingsScreen.cuppings,
    create: { ...cuppingForm.cuppings.create, ...cuppingsScreen.cuppings.create },
  },
  buyGreen: {
    title: 'Achat de café vert',
    subtitle: 'Place de marché du café vert en direct sur Kalvetra',
    ...marketTexts.buyGreen,
  },
  hardware,
  liveWaiting: waitingTexts.liveWaiting,
  autoDetectToggle: waitingTexts.autoDetectToggle,
  weighingList: scheduleScreen.weighingList,
  ...sync,
  ...analysis,
  events: roastEvents,
  ...liveScreen,
  ...feedLost,
  ...numberCheck,
  ...inventoryTexts.dialogs,
  sellGreen: marketTexts.sellGreen,
  inMarket: marketTexts.inMarket,
} satisfies CatalogueWithoutFeatures

export default frFR
