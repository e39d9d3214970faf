// Usage heartbeats: one "launch" report shortly after start and one "heartbeat" every 12 hours,
// to the maker's telemetry host or to the network host of the connected tenant. Every failure is
// silent.
import { invoke, isInsideShell } from '../bridge'
import { randomUuid, useConnection } from '../cloud'
import { useSettings } from '../settings/useSettings'
import { reportedAppVersion } from '../shared/useAppVersion'
import { registerStoreReset } from '../base/storeResets'

export const LAUNCH_DELAY_MS = 8000
export const HEARTBEAT_MS = 43_200_000
const INSTALL_ID = 'telemetry.install_id'

export interface UsageReport {
  install_id: string
  platform: 'windows' | 'linux'
  app_version: string | null
  mode: 'connected' | 'offline'
  event: 'launch' | 'heartbeat'
  tenant_host?: string
  roasts_total?: number
}

const IPV4 = /^\d{1,3}(\.\d{1,3}){3}$/

/**
 * Where reports go: "network." and the tenant host's labels after the first when it has three
 * or more; the default host for fewer labels, an IP address or no tenant.
 */
export function telemetryHost(
  tenantHost: string | null,
  fallback = __BROVIKA_TELEMETRY_HOST__,
): string {
  if (!tenantHost) return fallback
  // An IPv6 literal ("[::1]:8080") or several colons: no labels to borrow.
  if (tenantHost.startsWith('[') || tenantHost.split(':').length > 2) return fallback
  const name = tenantHost.split(':')[0]
  const labels = name.split('.')
  if (labels.length < 3 || IPV4.test(name) || labels.some((l) => l === '')) return fallback
  return ['network', ...labels.slice(1)].join('.')
}

export function platformOf(userAgent: string): UsageReport['platform'] {
  return /windows/i.test(userAgent) ? 'windows' : 'linux'
}

async function installId(): Promise<string> {
  const settings = useSettings()
  const known = settings.get(INSTALL_ID)
  if (known) return known
  const made = randomUuid()
  await settings.set(INSTALL_ID, made)
  return made
}

/** Builds and posts one report; resolves when it is sent or has failed. */
export async function sendUsageReport(event: UsageReport['event']): Promise<void> {
  if (!isInsideShell()) return
  try {
    const connection = useConnection()
    const connected = connection.isConnected.value
    const tenant = connected ? connection.host.value : ''
    const host = telemetryHost(connected ? tenant : null)
    const body: UsageReport = {
      install_id: await installId(),
      platform: platformOf(navigator.userAgent),
      app_version: await reportedAppVersion(),
      mode: connected ? 'connected' : 'offline',
      event,
    }
    if (connected) body.tenant_host = tenant
    try {
      const roasts: unknown = await invoke('roasts_list')
      if (Array.isArray(roasts)) body.roasts_total = roasts.length
    } catch {
      // sent without the count
    }
    await fetch(`https://${host}/api/brovika/telemetry`, {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: JSON.stringify(body),
    })
  } catch {
    // usage reports never disturb the page
  }
}

let started = false

registerStoreReset(() => {
  started = false
})

/** Starts the reports once per page; nothing outside the shell. */
export function startUsageTelemetry(): void {
  if (!isInsideShell() || started) return
  started = true
  setTimeout(() => void sendUsageReport('launch'), LAUNCH_DELAY_MS)
  setInterval(() => void sendUsageReport('heartbeat'), HEARTBEAT_MS)
}
