// A fresh page for the inventory's tests: the stores as at load, the native inventory in memory
// behind a fake shell, a fake tenant behind fetch, and the connection linked (or not).
import { flushPromises } from '@vue/test-utils'
import { useConnection } from '../cloud'
import { createFakeInventory } from './fakeInventory'
import { installFakeShell } from './fakeShell'
import { installFakeTenant } from './fakeTenant'
import { resetStores } from '../testing/storeResets'

export const TENANT_HOST = 'roastery.example'
export const TENANT_TOKEN = 'kalvetra_Token123'

export async function inventoryPage({ connected = true } = {}) {
  localStorage.clear()
  const settings: Record<string, string> = connected
    ? { 'connection.mode': 'connected', 'connection.host': TENANT_HOST }
    : {}
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const db = createFakeInventory()
  const shell = installFakeShell({
    settings,
    secrets: connected ? { 'cloud.token': TENANT_TOKEN } : {},
    commands: db.commands,
  })
  const tenant = installFakeTenant()
  resetStores()
  useConnection()
  await flushPromises()
  return { db, shell, tenant }
}
