/** Every access token of the cloud service begins with this. */
export const TOKEN_PREFIX = 'kalvetra_'

const SCHEME = 'kalvetra://'

const PATTERN = new RegExp(
  `^${SCHEME.replace(/[./]/g, '\\$&')}(${TOKEN_PREFIX}[A-Za-z0-9_-]+)@([A-Za-z0-9.:-]+)/?$`,
)

export interface ConnectionTarget {
  token: string
  host: string
}

/** "kalvetra://<token>@<host>[/]", blanks around it allowed; anything else is not one. */
export function parseConnectionString(text: string): ConnectionTarget | null {
  const found = PATTERN.exec(text.trim())
  return found ? { token: found[1], host: found[2] } : null
}
