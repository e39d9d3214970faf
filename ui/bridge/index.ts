export { invoke, isInsideShell, listen } from './core'
export type { InvokeArgs, ShellBridge, UnlistenFn } from './core'
export type {
  CommandArgs,
  CommandArgsParam,
  CommandName,
  CommandResult,
  Commands,
  PluginCommand,
} from './commands'
export type * from './records'
export type { DownloadEvent, UpdateOffer } from './plugins'
export {
  appVersion,
  checkUpdate,
  clearAllSecrets,
  downloadAndInstallUpdate,
  deleteSecret,
  exitProcess,
  getSecret,
  nameDownload,
  openUrl,
  relaunch,
  revealItemInDir,
  setSecret,
} from './plugins'
