export { invoke, isInsideShell, listen } from './core'
export { forwardConsoleToLog } from './consoleLog'
export type { InvokeArgs, ShellBridge, UnlistenFn } from './core'
export type {
  AppCommands,
  CommandArgs,
  CommandArgsParam,
  CommandName,
  CommandResult,
  Commands,
  PluginCommands,
} from './commands'
export type { EventName, Events } from './events'
export type * from './records'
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
