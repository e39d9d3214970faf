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
export { appVersion, exitProcess, openUrl, relaunch, revealItemInDir } from './plugins'
