// The secrets of the saved device profiles (API token, credential header values, a URL's
// user-info and credential query values) live in the system's protected credential storage, one
// entry per profile id, never in the settings table or its local-storage mirror. They are read
// into memory once, so that reading the profiles stays synchronous.
import { toRaw } from 'vue'
import { deleteSecret, getSecret, isInsideShell, setSecret } from '../bridge'
import type { HardwareProfile } from '../bridge'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export const PROFILES_KEY = 'hardware.profiles'

export interface ProfileSecret {
  authToken: string
  /** Whole header texts ("Name: value") by their position in `network.headers`. */
  headers: Record<string, string>
  /** The whole `network.url` when it holds secrets; the settings keep it blanked. */
  url?: string
}

const MAX_NAME = 64

function hex(bytes: Uint8Array): string {
  return [...bytes].map((b) => b.toString(16).padStart(2, '0')).join('')
}

function fnv1a64(bytes: Uint8Array): string {
  let hash = 0xcbf29ce484222325n
  for (const b of bytes) hash = BigInt.asUintN(64, (hash ^ BigInt(b)) * 0x100000001b3n)
  return hash.toString(16).padStart(16, '0')
}

/**
 * The storage name of a profile's secret. Names allow only a-z, 0-9, ".", "_" and "-" and at most
 * 64 characters, so the id is written in hex, and a long id by a hash and the start of its hex;
 * the id is also kept inside the secret, so a shared name never hands one profile's secret to
 * another.
 */
export function secretName(id: string): string {
  const bytes = new TextEncoder().encode(id)
  const plain = `hw.${hex(bytes)}`
  if (plain.length <= MAX_NAME) return plain
  const hashed = `hw.h.${fnv1a64(bytes)}.`
  return hashed + hex(bytes).slice(0, MAX_NAME - hashed.length)
}

/** The same rule the native side applies to header and query parameter names. */
export function isCredentialHeader(name: string): boolean {
  const n = name.trim().toLowerCase()
  if (n === 'cookie' || n === 'set-cookie') return true
  return ['token', 'key', 'secret', 'password', 'auth', 'signature'].some((part) =>
    n.includes(part),
  )
}

/**
 * The URL without its user-info and with the values of its credential query parameters emptied,
 * as the native export writes it; everything else stays as written.
 */
export function blankUrlSecrets(url: string): string {
  let rest = 0
  let out = ''
  const scheme = url.indexOf('://')
  if (scheme >= 0) {
    const start = scheme + 3
    const stops = ['/', '?', '#'].map((c) => url.indexOf(c, start)).filter((i) => i >= 0)
    const end = stops.length > 0 ? Math.min(...stops) : url.length
    const at = url.slice(start, end).lastIndexOf('@')
    out = url.slice(0, start)
    rest = at >= 0 ? start + at + 1 : start
  }
  const query = url.indexOf('?', rest)
  if (query < 0) return out + url.slice(rest)
  out += url.slice(rest, query + 1)
  const hash = url.indexOf('#', query)
  const stop = hash < 0 ? url.length : hash
  const pairs = url.slice(query + 1, stop).split('&')
  out += pairs
    .map((pair) => {
      const eq = pair.indexOf('=')
      return eq >= 0 && isCredentialHeader(pair.slice(0, eq)) ? pair.slice(0, eq + 1) : pair
    })
    .join('&')
  return out + url.slice(stop)
}

function headerName(header: string): string | null {
  const colon = header.indexOf(':')
  return colon < 0 ? null : header.slice(0, colon)
}

function isEmptySecret(secret: ProfileSecret): boolean {
  return secret.authToken === '' && Object.keys(secret.headers).length === 0 && !secret.url
}

/**
 * Splits a profile into what may be stored in clear and its secret. A header keeps its name and
 * loses its value ("Authorization:"), and the URL its secrets, as in an exported file.
 */
export function splitSecrets(profile: HardwareProfile): {
  clear: HardwareProfile
  secret: ProfileSecret
} {
  const clear = structuredClone(toRaw(profile))
  const network = (clear as Partial<HardwareProfile>).network
  const secret: ProfileSecret = { authToken: '', headers: {} }
  if (network === undefined || typeof network !== 'object') return { clear, secret }
  if (typeof network.authToken === 'string' && network.authToken !== '') {
    secret.authToken = network.authToken
    network.authToken = ''
  }
  if (Array.isArray(network.headers)) {
    network.headers = network.headers.map((header, index) => {
      if (typeof header !== 'string') return header
      const name = headerName(header)
      if (name === null || !isCredentialHeader(name) || header.slice(name.length + 1).trim() === '')
        return header
      secret.headers[String(index)] = header
      return `${name}:`
    })
  }
  if (typeof network.url === 'string') {
    const blanked = blankUrlSecrets(network.url)
    if (blanked !== network.url) {
      secret.url = network.url
      network.url = blanked
    }
  }
  return { clear, secret }
}

/** Puts a secret back into a profile read from the settings. */
export function mergeSecret(profile: HardwareProfile, secret: ProfileSecret | undefined): void {
  const network = (profile as Partial<HardwareProfile>).network
  if (secret === undefined || network === undefined || typeof network !== 'object') return
  if (secret.authToken !== '' && !network.authToken) network.authToken = secret.authToken
  // Only into the URL it was taken from, still blanked.
  if (secret.url !== undefined && network.url === blankUrlSecrets(secret.url))
    network.url = secret.url
  if (!Array.isArray(network.headers)) return
  for (const [index, header] of Object.entries(secret.headers)) {
    const at = Number(index)
    const current = network.headers[at] as unknown
    // Only into the header it was taken from, still without its value.
    if (typeof current === 'string' && current === `${headerName(header) ?? ''}:`)
      network.headers[at] = header
  }
}

function parseSecret(id: string, text: string | null): ProfileSecret | undefined {
  if (text === null || text === '') return undefined
  try {
    const value = JSON.parse(text) as (Partial<ProfileSecret> & { id?: unknown }) | null
    if (value === null || typeof value !== 'object' || value.id !== id) return undefined
    const headers: Record<string, string> = {}
    for (const [key, header] of Object.entries(value.headers ?? {}))
      if (typeof header === 'string') headers[key] = header
    const secret: ProfileSecret = {
      authToken: typeof value.authToken === 'string' ? value.authToken : '',
      headers,
    }
    if (typeof value.url === 'string' && value.url !== '') secret.url = value.url
    return secret
  } catch {
    return undefined
  }
}

function secretText(id: string, secret: ProfileSecret): string {
  return JSON.stringify({ id, ...secret })
}

/** Profiles as the settings hold them; anything unreadable is no list. */
export function storedProfileList(): unknown[] | null {
  const text = useSettings().get(PROFILES_KEY)
  if (text === null || text === '') return null
  try {
    const list = JSON.parse(text) as unknown
    return Array.isArray(list) ? (list as unknown[]) : null
  } catch {
    return null
  }
}

function idOf(entry: unknown): string | null {
  if (entry === null || typeof entry !== 'object') return null
  const id = (entry as { id?: unknown }).id
  return typeof id === 'string' ? id : null
}

const secrets = new Map<string, ProfileSecret>()
let loading: Promise<void> | null = null

registerStoreReset(() => {
  secrets.clear()
  loading = null
})

export function profileSecret(id: string): ProfileSecret | undefined {
  return secrets.get(id)
}

/** After the local data was erased: no later profile of the same id finds the old secrets. */
export function forgetProfileSecrets(): void {
  secrets.clear()
}

/** Reads the secrets of the saved profiles once; resolves when they are known. */
export function loadProfileSecrets(): Promise<void> {
  loading ??= load()
  return loading
}

async function load(): Promise<void> {
  if (!isInsideShell()) return
  const list = storedProfileList() ?? []
  const legacy: HardwareProfile[] = []
  for (const entry of list) {
    const id = idOf(entry)
    if (id === null) continue
    try {
      const secret = parseSecret(id, await getSecret(secretName(id)))
      // A save made while this load ran knows better.
      if (secret && !secrets.has(id)) secrets.set(id, secret)
    } catch (error) {
      console.error('[useHardware] reading a profile secret failed:', error)
      // Storage that cannot be read cannot take the clear-text secrets either: leave them.
      return
    }
    if (!isEmptySecret(splitSecrets(entry as HardwareProfile).secret))
      legacy.push(entry as HardwareProfile)
  }
  if (legacy.length > 0) await moveLegacySecrets(legacy)
}

/** Secrets stored in clear by older versions go to protected storage, then leave the settings. */
async function moveLegacySecrets(profiles: HardwareProfile[]): Promise<void> {
  for (const profile of profiles) {
    const { secret } = splitSecrets(profile)
    try {
      await setSecret(secretName(profile.id), secretText(profile.id, secret))
    } catch (error) {
      console.error('[useHardware] moving a clear-text profile secret failed:', error)
      return
    }
    secrets.set(profile.id, secret)
  }
  // Read afresh: the list may have been saved meanwhile.
  const current = storedProfileList()
  if (current === null) return
  const cleared = current.map((entry) =>
    entry !== null && typeof entry === 'object'
      ? splitSecrets(entry as HardwareProfile).clear
      : entry,
  )
  await useSettings().set(PROFILES_KEY, JSON.stringify(cleared))
}

/** Writes the list: clear parts to the settings, secrets to protected storage. */
export async function writeProfiles(list: HardwareProfile[]): Promise<void> {
  const clear: HardwareProfile[] = []
  const changed: [string, ProfileSecret][] = []
  for (const profile of list) {
    const split = splitSecrets(profile)
    clear.push(split.clear)
    const before = secrets.get(profile.id)
    if (
      JSON.stringify(before ?? null) ===
      JSON.stringify(isEmptySecret(split.secret) ? null : split.secret)
    )
      continue
    if (isEmptySecret(split.secret)) secrets.delete(profile.id)
    else secrets.set(profile.id, split.secret)
    changed.push([profile.id, split.secret])
  }
  const saved = useSettings().set(PROFILES_KEY, JSON.stringify(clear))
  if (isInsideShell()) {
    for (const [id, secret] of changed) {
      try {
        if (isEmptySecret(secret)) await deleteSecret(secretName(id))
        else await setSecret(secretName(id), secretText(id, secret))
      } catch (error) {
        // Kept in memory for this run; never written in clear instead.
        console.error('[useHardware] storing a profile secret failed:', error)
      }
    }
  }
  await saved
}
