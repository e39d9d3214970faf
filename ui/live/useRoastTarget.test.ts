import { flushPromises } from '@vue/test-utils'
import { shallowRef } from 'vue'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { scheduleKeyOf, useRoastTarget } from './useRoastTarget'
import type { TargetRef } from '../charts/targetCurve'

const curveText = (bt: number) =>
  JSON.stringify({
    samples: [
      { t: 0, bt, et: 230 },
      { t: 10, bt: bt + 5, et: 230 },
    ],
  })

const sources = vi.hoisted(() => ({
  profiles: null as unknown as { value: unknown[] },
  refreshLocal: vi.fn(() => Promise.resolve()),
  roasts: null as unknown as { value: unknown[] },
}))

vi.mock('../profiles/useCoffeeProfiles', () => ({
  useCoffeeProfiles: () => ({ profiles: sources.profiles, refreshLocal: sources.refreshLocal }),
}))
vi.mock('../roasts/useRoasts', () => ({
  useRoasts: () => ({ roasts: sources.roasts, refresh: () => Promise.resolve() }),
}))

sources.profiles = shallowRef([
  { local_uuid: 'p-1', name: 'House Espresso ', is_active: true, curve_points: curveText(200) },
  { local_uuid: 'p-2', name: 'Filter', is_active: false, curve_points: null },
])
sources.roasts = shallowRef([
  { localUuid: 'r-2', batchNumber: 'B-7', green: 'Huila', date: '2026-12-14', machine: 'Drum' },
  { localUuid: null, batchNumber: 'B-6', green: 'Huila', date: '2026-12-13' },
  { localUuid: 'r-1', batchNumber: undefined, green: '—', date: '—', machine: undefined },
])

const ref = (kind: TargetRef['kind'], localUuid: string, name = localUuid): TargetRef => ({
  kind,
  localUuid,
  name,
})

/** A shell whose roasts_get answers are released by the test, one per call. */
function shell(stored: Record<string, string | null> = {}) {
  const pending: { uuid: string; release: () => void }[] = []
  const fake = installFakeShell({
    commands: {
      roasts_get: ({ localUuid }) =>
        new Promise((resolve) => {
          const uuid = localUuid as string
          pending.push({
            uuid,
            release: () => {
              resolve({ local_uuid: uuid, payload: curveText(uuid === 'r-1' ? 180 : 190) })
            },
          })
        }),
      schedule_target_get: ({ scheduleId, scheduleLocalNum }) => {
        const text = stored[`${String(scheduleId)}/${String(scheduleLocalNum)}`]
        return text === 'fail' ? nativeError('database is locked') : (text ?? null)
      },
      schedule_target_set: () => true,
    },
  })
  return { fake, pending }
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
})

afterEach(() => {
  resetStores()
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('selecting the reference', () => {
  it('takes only the latest of two overlapping loads', async () => {
    const { pending } = shell()
    const target = useRoastTarget()
    const first = target.select(ref('roast', 'r-1'))
    const second = target.select(ref('roast', 'r-2'))
    expect(target.status.value).toBe('loading')
    await flushPromises()
    pending[1].release()
    await second
    pending[0].release()
    await first
    expect(target.target.value?.localUuid).toBe('r-2')
    expect(target.ghost.value?.bt).toEqual([190, 195])
    expect(target.status.value).toBe('ready')
  })

  it.each([
    { name: 'a profile with a curve', pick: ref('profile', 'p-1'), status: 'ready' },
    { name: 'a profile without one', pick: ref('profile', 'p-2'), status: 'noCurve' },
    { name: 'nothing', pick: null, status: 'none' },
  ])('$name: $status', async ({ pick, status }) => {
    shell()
    const target = useRoastTarget()
    await target.select(pick)
    expect(target.status.value).toBe(status)
    expect(target.ghost.value !== null).toBe(status === 'ready')
  })

  it('hides the ghost while the overlay is off', async () => {
    shell()
    const target = useRoastTarget()
    await target.select(ref('profile', 'p-1'))
    target.visible.value = false
    expect(target.ghost.value).toBeNull()
  })

  it('stores the choice for a batch, and nothing without one', async () => {
    const { fake } = shell()
    const target = useRoastTarget()
    await target.select(ref('profile', 'p-1'), {
      schedule: { scheduleId: null, scheduleLocalNum: -1001 },
    })
    await target.select(null, { schedule: { scheduleId: 57, scheduleLocalNum: null } })
    await target.select(ref('profile', 'p-1'), { schedule: null })
    await target.select(ref('profile', 'p-1'))
    expect(fake.callsOf('schedule_target_set')).toEqual([
      {
        scheduleId: null,
        scheduleLocalNum: -1001,
        targetJson: JSON.stringify(ref('profile', 'p-1')),
      },
      { scheduleId: 57, scheduleLocalNum: null, targetJson: null },
    ])
  })

  it.each([
    { context: { scheduleId: 57 }, key: { scheduleId: 57, scheduleLocalNum: null } },
    { context: { scheduleLocalUuid: '-1001' }, key: { scheduleId: null, scheduleLocalNum: -1001 } },
    { context: { scheduleLocalUuid: 'x' }, key: null },
    { context: {}, key: null },
  ])('the key of $context', ({ context, key }) => {
    expect(scheduleKeyOf(context)).toEqual(key)
  })
})

describe('restoring a batch', () => {
  const KEY = { scheduleId: 57, scheduleLocalNum: null }
  const STORED = JSON.stringify(ref('roast', 'r-2', 'B-7'))

  it.each([
    { name: 'the stored choice', stored: STORED, profile: 'house espresso', want: 'r-2' },
    { name: "the profile's curve, by name", stored: null, profile: ' HOUSE espresso', want: 'p-1' },
    {
      name: 'a stored text that is no choice',
      stored: '{"kind":"x"}',
      profile: 'House Espresso',
      want: 'p-1',
    },
    { name: 'a failing read', stored: 'fail', profile: 'House Espresso', want: 'p-1' },
    { name: 'not a profile without a curve', stored: null, profile: 'Filter', want: null },
    { name: 'none', stored: null, profile: '', want: null },
  ])('$name', async ({ stored, profile, want }) => {
    const { pending } = shell({ '57/null': stored })
    const target = useRoastTarget()
    await target.select(ref('profile', 'p-1'))
    const done = target.restoreFor(KEY, profile)
    await flushPromises()
    for (const p of pending) p.release()
    await done
    expect(target.target.value?.localUuid ?? null).toBe(want)
    if (want === null) expect(target.status.value).toBe('none')
    expect(sources.refreshLocal).toHaveBeenCalled()
  })
})

describe('the options', () => {
  it('lists the profiles and the stored roasts, newest first, by their parts', () => {
    const target = useRoastTarget()
    expect(target.profileOptions.value.map((o) => [o.ref.localUuid, o.hasCurve, o.active])).toEqual(
      [
        ['p-1', true, true],
        ['p-2', false, false],
      ],
    )
    expect(target.roastOptions.value).toEqual([
      { ref: ref('roast', 'r-2', 'B-7 · Huila · 2026-12-14'), coffee: 'Huila', machine: 'Drum' },
      { ref: ref('roast', 'r-1', 'Roast'), coffee: '—', machine: null },
    ])
  })
})
