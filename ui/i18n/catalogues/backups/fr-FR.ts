// The backup texts of Preferences' data section: French (France).
import type enGB from './en-GB'

export default {
  subtitle:
    'Instantanés locaux de la base de données Brovika. Le cloud Kalvetra fait foi ; ces copies protègent le travail pas encore synchronisé et permettent une reprise rapide hors ligne.',
  scheduleLabel: 'Sauvegardes automatiques',
  scheduleHint:
    'Prendre un instantané au premier lancement de chaque jour ou semaine. Les anciens instantanés automatiques sont supprimés par rotation.',
  scheduleOff: 'Désactivées',
  scheduleDaily: 'Quotidiennes',
  scheduleWeekly: 'Hebdomadaires',
  backupNow: 'Sauvegarder maintenant',
  backupNowHint: 'Créer un instantané immédiatement.',
  revealFolder: 'Afficher le dossier',
  revealFailed: 'Impossible d’afficher le dossier {folder} : {reason}',
  listTitle: 'Sauvegardes',
  emptyTitle: 'Aucune sauvegarde pour l’instant',
  emptyHint: 'Les instantanés apparaîtront ici dès que le premier aura été pris.',
  cols: {
    when: 'Date',
    type: 'Type',
    by: 'Par',
    size: 'Taille',
    osUser: 'Utilisateur de l’appareil',
    backup: 'Fichier de sauvegarde',
  },
  reasonManual: 'Manuelle',
  reasonDaily: 'Quotidienne',
  reasonWeekly: 'Hebdomadaire',
  reasonPreReset: 'Avant réinitialisation',
  reasonPreRestore: 'Avant restauration',
  restore: 'Restaurer',
  resetLogTitle: 'Historique des réinitialisations',
  dangerTitle: 'Zone de danger',
  resetLabel: 'Réinitialisation complète',
  resetHint:
    'Effacer toutes les données locales et recréer une base vide. Une sauvegarde est prise automatiquement avant l’effacement.',
  resetButton: 'Réinitialiser la base de données',
  restoreTitle: 'Restaurer cette sauvegarde ?',
  restoreSuccess:
    'Sauvegarde restaurée : la base de données est telle qu’au {when}. L’état d’avant la restauration a d’abord été sauvegardé.',
  restoreBody:
    'La base actuelle sera remplacée par l’instantané choisi. Une sauvegarde de sécurité de l’état actuel est prise d’abord, vous pourrez donc annuler.',
  resetTitle: 'Réinitialiser la base de données ?',
  resetWarn:
    'Cela efface toutes les torréfactions, plannings, profils, cuppings et données de stock locaux.',
  resetExplain:
    'Une sauvegarde complète est prise automatiquement avant tout effacement, et l’effacement est consigné avec votre nom et l’heure.',
  resetUnsynced: '{count} modification(s) pas encore synchronisée(s) avec le cloud seront perdues.',
  resetForce: 'Effacer quand même, y compris les modifications non synchronisées',
  resetType: 'Saisissez {word} pour confirmer',
  resetSuccess: 'Terminé. {count} table(s) vidée(s) et recréée(s) vides.',
  resetSecretsFailed:
    'Les données locales ont été effacées, mais leurs secrets enregistrés (jeton cloud, mots de passe des appareils) n’ont pas pu être supprimés : {cause}',
  resetLogFailed:
    'Les données locales ont été effacées, mais l’effacement n’a pas pu être inscrit au journal des réinitialisations : {cause}',
  resetReloadFailed:
    'Les données locales ont été effacées, mais les écrans n’ont pas pu charger les données vidées : {cause}. Redémarrez le programme avant de continuer.',
} satisfies typeof enGB
