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
export {
  appVersion,
  deleteSecret,
  exitProcess,
  getSecret,
  openUrl,
  relaunch,
  revealItemInDir,
  setSecret,
} from './plugins'
