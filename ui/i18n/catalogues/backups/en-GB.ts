// The backup texts of Preferences' data section (British English, the reference).
export default {
  subtitle:
    "Local snapshots of the Brovika database. Kalvetra cloud is the source of truth; these protect work that hasn't synced yet and let you recover fast offline.",
  scheduleLabel: 'Automatic backups',
  scheduleHint:
    'Take a snapshot on the first launch each day or week. Older automatic snapshots are rotated out.',
  scheduleOff: 'Off',
  scheduleDaily: 'Daily',
  scheduleWeekly: 'Weekly',
  backupNow: 'Back up now',
  backupNowHint: 'Create a snapshot immediately.',
  revealFolder: 'Show folder',
  revealFailed: 'Could not show the folder {folder}: {reason}',
  listTitle: 'Backups',
  emptyTitle: 'No backups yet',
  emptyHint: 'Snapshots will appear here once the first one is taken.',
  cols: {
    when: 'When',
    type: 'Type',
    by: 'By',
    size: 'Size',
    osUser: 'Device user',
    backup: 'Backup file',
  },
  reasonManual: 'Manual',
  reasonDaily: 'Daily',
  reasonWeekly: 'Weekly',
  reasonPreReset: 'Before reset',
  reasonPreRestore: 'Before restore',
  restore: 'Restore',
  resetLogTitle: 'Reset history',
  dangerTitle: 'Danger zone',
  resetLabel: 'Factory reset',
  resetHint:
    'Erase all local data and rebuild an empty database. A backup is taken automatically before erasing.',
  resetButton: 'Reset database',
  restoreTitle: 'Restore this backup?',
  restoreSuccess:
    'Backup restored: the database is as it was on {when}. The state before the restore was backed up first.',
  restoreBody:
    'This replaces the current database with the selected snapshot. A safety backup of the current state is taken first, so you can undo this.',
  resetTitle: 'Reset the database?',
  resetWarn: 'This erases every local roast, schedule, profile, cupping, and inventory record.',
  resetExplain:
    'A full backup is taken automatically before anything is erased, and the erase is recorded with your name and the time.',
  resetUnsynced: "{count} change(s) haven't synced to the cloud yet and will be lost.",
  resetForce: 'Erase anyway, including unsynced changes',
  resetType: 'Type {word} to confirm',
  resetSuccess: 'Done. {count} table(s) cleared and rebuilt empty.',
  resetSecretsFailed:
    'The local data was erased, but its stored secrets (the cloud token, device passwords) could not be removed: {cause}',
  resetLogFailed:
    'The local data was erased, but the erase could not be written to the reset log: {cause}',
  resetReloadFailed:
    'The local data was erased, but the screens could not load the emptied data: {cause}. Restart the program before going on.',
}
