export { invoke, isInsideShell, listen } from './core'
export type { InvokeArgs, ShellBridge, UnlistenFn } from './core'
export { appVersion, exitProcess, openUrl, relaunch, revealItemInDir } from './plugins'
