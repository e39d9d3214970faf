import { afterEach, describe, expect, it, vi } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { useMachines } from './useMachines'

function stored(text: string | null) {
  return text === null ? [] : (JSON.parse(text) as { uuid: string }[])
}

// mirror: what local storage holds at page load; database: what settings_all answers later.
function startPage(mirror: Record<string, string>, database = mirror) {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({ settings: database })
  resetStores()
  return { shell, machines: useMachines() }
}

afterEach(() => {
  removeFakeShell()
  vi.useRealTimers()
})

describe('machines', () => {
  it('a machine given only a name gets null members and is active; the whole list is written', async () => {
    const { shell, machines } = startPage({})
    const made = await machines.create({ name: 'Probat' })
    expect(made).toMatchObject({
      name: 'Probat',
      make: null,
      model: null,
      capacity_kg: null,
      optimal_capacity_kg: null,
      fuel_type: null,
      drum_speed_rpm: null,
      min_batch_size_kg: null,
      max_batch_size_kg: null,
      avg_roast_duration_minutes: null,
      warmup_time_minutes: null,
      cooldown_minutes: null,
      notes: null,
      is_active: true,
      archived_at: null,
    })
    expect(made.uuid).toMatch(
      /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/,
    )
    await machines.create({ name: 'Second', is_active: false })
    expect(stored(shell.settings.get('machines') ?? null).map((m) => m.uuid)).toEqual(
      machines.all.value.map((m) => m.uuid),
    )
    expect(machines.find(made.uuid)?.name).toBe('Probat')
    expect(machines.find('missing')).toBeUndefined()
  })

  it('archive and restore stamp the clock and move the machine between the lists', async () => {
    vi.useFakeTimers({ toFake: ['Date'] })
    vi.setSystemTime(1_000)
    const { shell, machines } = startPage({})
    const { uuid } = await machines.create({ name: 'Diedrich' })
    vi.setSystemTime(5_000)
    await machines.archive(uuid)
    expect(machines.find(uuid)).toMatchObject({ archived_at: 5_000, updated_at: 5_000 })
    expect(machines.active.value).toEqual([])
    expect(machines.archived.value.map((m) => m.uuid)).toEqual([uuid])
    vi.setSystemTime(9_000)
    await machines.restore(uuid)
    expect(machines.find(uuid)).toMatchObject({ archived_at: null, updated_at: 9_000 })
    expect(machines.active.value.map((m) => m.uuid)).toEqual([uuid])
    expect(stored(shell.settings.get('machines') ?? null)).toEqual([
      expect.objectContaining({ archived_at: null, created_at: 1_000, updated_at: 9_000 }),
    ])
  })

  it('an unknown uuid changes and writes nothing', async () => {
    const list = JSON.stringify([{ uuid: 'a', name: 'A', archived_at: null, updated_at: 1 }])
    const { shell, machines } = startPage({ machines: list })
    for (const change of [
      () => machines.update('b', { name: 'B' }),
      () => machines.archive('b'),
      () => machines.restore('b'),
    ])
      await change()
    expect(machines.all.value).toEqual(JSON.parse(list))
    expect(shell.callsOf('settings_set')).toEqual([])
  })

  it.each([
    ['not JSON', '[{'],
    ['an object', '{"uuid":"a"}'],
    ['a number', '3'],
  ])('a setting that is %s reads empty', (_, text) => {
    const { machines } = startPage({ machines: text })
    expect(machines.all.value).toEqual([])
  })

  it('reads again when the settings become ready while the list is empty, and only then', async () => {
    const database = JSON.stringify([{ uuid: 'db', name: 'From the database', archived_at: null }])
    const empty = startPage({}, { machines: database })
    await useSettings().loadAll()
    expect(empty.machines.all.value.map((m) => m.uuid)).toEqual(['db'])

    const mirror = JSON.stringify([{ uuid: 'mirror', name: 'Mirror', archived_at: null }])
    const filled = startPage({ machines: mirror }, { machines: database })
    await useSettings().loadAll()
    expect(filled.machines.all.value.map((m) => m.uuid)).toEqual(['mirror'])
  })
})
