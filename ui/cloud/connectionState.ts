// The one connection state of the page, shared by the connection store and the bridge client,
// and where its parts are kept: settings for mode, host and tenant name, the system's protected
// credential storage for the access token.
import { ref } from 'vue'
import { deleteSecret, getSecret, isInsideShell, setSecret } from '../bridge'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'

export type ConnectionMode = 'auth' | 'connected' | 'offline'

export const TOKEN_SECRET = 'cloud.token'

export const SETTING = {
  mode: 'connection.mode',
  host: 'connection.host',
  tenantName: 'connection.tenantName',
  /** Where older versions kept the token in clear; emptied once it is in protected storage. */
  legacyToken: 'connection.token',
} as const

export const connection = {
  mode: ref<ConnectionMode>('auth'),
  host: ref(''),
  token: ref(''),
  tenantName: ref(''),
  /** False until the token has been read: nothing may call the cloud with a token still unread. */
  tokenKnown: ref(false),
}

let loading: Promise<void> | null = null
// Raised by every change the user makes, so that a slower load never overwrites it.
let generation = 0

registerStoreReset(() => {
  connection.mode.value = 'auth'
  connection.host.value = ''
  connection.token.value = ''
  connection.tenantName.value = ''
  connection.tokenKnown.value = false
  loading = null
  // a load still reading the token is dropped
  generation++
})

/** Starts the load once; resolves when the token is known. */
export function loadConnectionState(): Promise<void> {
  loading ??= load()
  return loading
}

/** Called before the user's changes replace the state. */
export function takeOverState(): void {
  void loadConnectionState()
  generation++
  connection.tokenKnown.value = true
}

async function load(): Promise<void> {
  const settings = useSettings()
  const mode = settings.get(SETTING.mode)
  connection.mode.value = mode === 'connected' || mode === 'offline' ? mode : 'auth'
  connection.host.value = settings.get(SETTING.host) ?? ''
  connection.tenantName.value = settings.get(SETTING.tenantName) ?? ''
  const started = generation
  const token = await readToken(() => started === generation)
  if (started !== generation) return
  connection.token.value = token
  connection.tokenKnown.value = true
}

async function readToken(stillCurrent: () => boolean): Promise<string> {
  // Outside the desktop shell there is no protected storage, and a token is never kept in clear.
  if (!isInsideShell()) return ''
  const settings = useSettings()
  const legacy = settings.get(SETTING.legacyToken) ?? ''
  let saved: string | null
  try {
    saved = await getSecret(TOKEN_SECRET)
  } catch (error) {
    // Storage that cannot be read cannot be trusted with the older token either: use it for
    // this run and leave it where it is.
    console.error('[useConnection] reading the token from protected storage failed:', error)
    return legacy
  }
  if (saved) return saved
  if (legacy && stillCurrent()) await moveLegacyToken(legacy)
  return legacy
}

async function moveLegacyToken(token: string): Promise<void> {
  try {
    await setSecret(TOKEN_SECRET, token)
  } catch (error) {
    console.error(
      '[useConnection] moving the token into protected storage failed; it stays in the settings:',
      error,
    )
    return
  }
  await useSettings().set(SETTING.legacyToken, '')
}

/** Keeps the token of a new connection; a failure leaves the connection for this run only. */
export async function storeToken(token: string): Promise<void> {
  if (!isInsideShell()) return
  try {
    await setSecret(TOKEN_SECRET, token)
  } catch (error) {
    console.error(
      '[useConnection] keeping the token in protected storage failed; the connection lasts for this run only:',
      error,
    )
    return
  }
  await clearLegacyToken()
}

export async function removeToken(): Promise<void> {
  await clearLegacyToken()
  if (!isInsideShell()) return
  try {
    await deleteSecret(TOKEN_SECRET)
  } catch (error) {
    console.error('[useConnection] removing the token from protected storage failed:', error)
  }
}

async function clearLegacyToken(): Promise<void> {
  const settings = useSettings()
  if (settings.get(SETTING.legacyToken)) await settings.set(SETTING.legacyToken, '')
}
