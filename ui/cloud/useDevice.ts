// This installation's uuid: made once, kept in the settings.
import { settingsReady, useSettings } from '../settings/useSettings'
import { randomUuid } from '../shared/randomUuid'
import { registerStoreReset } from '../base/storeResets'

const SETTING = 'device.instance_uuid'

let known = ''
let pending: Promise<string> | null = null

registerStoreReset(() => {
  known = ''
  pending = null
})

async function readOrCreate(): Promise<string> {
  await settingsReady()
  const settings = useSettings()
  const stored = settings.get(SETTING)
  if (stored) {
    known = stored
    return known
  }
  known = randomUuid()
  if (!(await settings.set(SETTING, known))) {
    console.error('[useDevice] persist instance_uuid failed')
  }
  return known
}

/** Callers at first start share one read-or-create, so the uuid is made and written once. */
function ensureInstanceUuid(): Promise<string> {
  if (known) return Promise.resolve(known)
  pending ??= readOrCreate()
  return pending
}

export function useDevice() {
  return { ensureInstanceUuid }
}
