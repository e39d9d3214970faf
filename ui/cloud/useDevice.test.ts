import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { randomUuid } from '../shared/randomUuid'
import { useDevice } from './useDevice'

const V4 = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/

function freshPage() {
  resetStores()
  return { settings: useSettings(), device: useDevice() }
}

beforeEach(() => {
  localStorage.clear()
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
})

describe('ensureInstanceUuid', () => {
  it('gives callers at first start one uuid, made after the settings load and written once', async () => {
    const shell = installFakeShell()
    const { settings, device } = freshPage()

    const first = device.ensureInstanceUuid()
    const second = device.ensureInstanceUuid()
    await settings.loadAll()
    const [a, b] = await Promise.all([first, second])

    expect(a).toMatch(V4)
    expect(b).toBe(a)
    expect(await device.ensureInstanceUuid()).toBe(a)
    expect(shell.callsOf('settings_set')).toEqual([{ key: 'device.instance_uuid', value: a }])
  })

  it('keeps the stored uuid', async () => {
    const shell = installFakeShell({ settings: { 'device.instance_uuid': 'stored-uuid' } })
    const { settings, device } = freshPage()
    await settings.loadAll()

    expect(await device.ensureInstanceUuid()).toBe('stored-uuid')
    expect(shell.callsOf('settings_set')).toEqual([])
  })

  it('still uses a new uuid for this run when it cannot be stored', async () => {
    const shell = installFakeShell()
    shell.fail.settingsSet = true
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const { settings, device } = freshPage()
    await settings.loadAll()

    const uuid = await device.ensureInstanceUuid()

    expect(uuid).toMatch(V4)
    expect(await device.ensureInstanceUuid()).toBe(uuid)
    expect(error).toHaveBeenCalledWith('[useDevice] persist instance_uuid failed')
  })
})

describe('randomUuid', () => {
  it.each([
    ['the platform generator', () => {}],
    [
      'the fallback pattern',
      () => vi.stubGlobal('crypto', { getRandomValues: crypto.getRandomValues.bind(crypto) }),
    ],
  ])('makes distinct version-4 uuids with %s', (_, setUp) => {
    setUp()
    const made = Array.from({ length: 64 }, () => randomUuid())

    for (const uuid of made) expect(uuid).toMatch(V4)
    expect(new Set(made).size).toBe(made.length)
  })
})
