// The link to the user's cloud tenant: the pasted connection string, proven by the hello
// handshake and kept across restarts.
import { computed, readonly } from 'vue'
import { useSettings } from '../settings/useSettings'
import { parseConnectionString } from './connectionString'
import {
  connection,
  loadConnectionState,
  removeToken,
  SETTING,
  storeToken,
  takeOverState,
} from './connectionState'
import type { BridgeErrorCode } from './useBridgeClient'
import { useBridgeClient } from './useBridgeClient'
import { useDevice } from './useDevice'

export type ConnectFailure = 'invalid_uri' | 'network_error' | 'token_revoked' | 'handshake_failed'
export type ConnectResult = { ok: true } | { ok: false; reason: ConnectFailure }

function reasonFor(code: BridgeErrorCode): ConnectFailure {
  if (code === 'network_error') return 'network_error'
  if (code === 'invalid_token') return 'token_revoked'
  return 'handshake_failed'
}

function tenantNameOf(reply: unknown): string {
  if (typeof reply !== 'object' || reply === null) return ''
  const tenant = (reply as { tenant?: unknown }).tenant
  if (typeof tenant !== 'object' || tenant === null) return ''
  const name = (tenant as { name?: unknown }).name
  return typeof name === 'string' ? name : ''
}

async function connect(text: string): Promise<ConnectResult> {
  const target = parseConnectionString(text)
  if (!target) return { ok: false, reason: 'invalid_uri' }
  const uuid = await useDevice().ensureInstanceUuid()
  const reply = await useBridgeClient().hello(target.host, target.token, uuid)
  if (!reply.ok) return { ok: false, reason: reasonFor(reply.error.code) }

  const tenantName = tenantNameOf(reply.data)
  takeOverState()
  connection.host.value = target.host
  connection.token.value = target.token
  connection.tenantName.value = tenantName
  connection.mode.value = 'connected'
  const settings = useSettings()
  await Promise.all([
    settings.set(SETTING.mode, 'connected'),
    settings.set(SETTING.host, target.host),
    settings.set(SETTING.tenantName, tenantName),
    storeToken(target.token),
  ])
  return { ok: true }
}

async function goOffline(): Promise<void> {
  // Only the mode changes: a token still being read is still wanted.
  void loadConnectionState()
  connection.mode.value = 'offline'
  await useSettings().set(SETTING.mode, 'offline')
}

async function signOut(): Promise<void> {
  takeOverState()
  connection.mode.value = 'auth'
  connection.host.value = ''
  connection.token.value = ''
  connection.tenantName.value = ''
  const settings = useSettings()
  await Promise.all([
    settings.set(SETTING.mode, ''),
    settings.set(SETTING.host, ''),
    settings.set(SETTING.tenantName, ''),
    removeToken(),
  ])
}

const store = {
  host: readonly(connection.host),
  token: readonly(connection.token),
  tenantName: readonly(connection.tenantName),
  isConnected: computed(() => connection.tokenKnown.value && connection.mode.value === 'connected'),
  isOffline: computed(() => connection.mode.value === 'offline'),
  isAuth: computed(() => connection.mode.value === 'auth'),
  connect,
  goOffline,
  signOut,
}

export function useConnection(): typeof store {
  void loadConnectionState()
  return store
}
