/** Every access token of the cloud service begins with this. */
export const TOKEN_PREFIX = 'kalvetra_'

const SCHEME = 'kalvetra://'

const PATTERN = new RegExp(
  `^${SCHEME.replace(/[./]/g, '\\$&')}(${TOKEN_PREFIX}[A-Za-z0-9_-]+)@([A-Za-z0-9.:-]+)/?$`,
)
const TOKEN = new RegExp(`^${TOKEN_PREFIX}[A-Za-z0-9_-]+$`)
const HOST = /^[A-Za-z0-9.:-]+$/

export interface ConnectionTarget {
  token: string
  host: string
}

/** "kalvetra://<token>@<host>[/]", blanks around it allowed; anything else is not one. */
export function parseConnectionString(text: string): ConnectionTarget | null {
  const found = PATTERN.exec(text.trim())
  return found ? { token: found[1], host: found[2] } : null
}

/** The first part of a connection string that is wrong, read left to right. */
export type ConnectionStringProblem = 'empty' | 'scheme' | 'token' | 'host' | 'path'

/** What keeps the text from being a connection string, or null when it is one. */
export function connectionStringProblem(text: string): ConnectionStringProblem | null {
  const trimmed = text.trim()
  if (!trimmed) return 'empty'
  if (!trimmed.startsWith(SCHEME)) return 'scheme'
  const rest = trimmed.slice(SCHEME.length)
  const at = rest.indexOf('@')
  if (!TOKEN.test(at < 0 ? rest : rest.slice(0, at))) return 'token'
  if (at < 0) return 'host'
  const host = rest.slice(at + 1).replace(/\/$/, '')
  if (host.includes('/')) return 'path'
  if (!HOST.test(host)) return 'host'
  return null
}
