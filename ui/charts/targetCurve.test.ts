import { afterEach, describe, expect, it } from 'vitest'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { loadTargetCurve } from './targetCurve'
import type { TargetRef } from './targetCurve'

const record = JSON.stringify({
  schema: 1,
  samples: [
    { t: -5, bt: 180, et: 220 },
    { t: 0, bt: 200, et: 230 },
    { t: 10, bt: 150, et: 210 },
  ],
  events: [{ type: 'charge', time_seconds: 0 }],
})

const profiles = [
  { local_uuid: 'p-1', curve_points: record },
  { local_uuid: 'p-2', curve_points: null },
]

const roasts: Record<string, unknown> = {
  'r-1': { local_uuid: 'r-1', payload: record },
  'r-2': { local_uuid: 'r-2', payload: 'not json' },
}

function ref(kind: TargetRef['kind'], localUuid: string): TargetRef {
  return { kind, localUuid, name: localUuid }
}

afterEach(removeFakeShell)

describe('target curve', () => {
  it.each([
    ['a profile with a curve', ref('profile', 'p-1'), [-5, 0, 10]],
    ['a profile without one', ref('profile', 'p-2'), null],
    ['a profile not in the list', ref('profile', 'p-9'), null],
    ['a stored roast', ref('roast', 'r-1'), [-5, 0, 10]],
    ['a roast whose payload is not JSON', ref('roast', 'r-2'), null],
    ['a roast that is absent', ref('roast', 'r-9'), null],
  ])('%s', async (_, target, timex) => {
    const shell = installFakeShell({
      commands: { roasts_get: (a) => roasts[a.localUuid as string] ?? null },
    })
    const curve = await loadTargetCurve(target, profiles)
    expect(curve?.timex ?? null).toEqual(timex)
    expect(shell.callsOf('roasts_get')).toHaveLength(target.kind === 'roast' ? 1 : 0)
  })

  it('outside the desktop shell a roast is no curve; a failing read rejects', async () => {
    expect(await loadTargetCurve(ref('roast', 'r-1'), profiles)).toBeNull()
    installFakeShell({ commands: { roasts_get: () => nativeError('database is locked') } })
    await expect(loadTargetCurve(ref('roast', 'r-1'), profiles)).rejects.toBe('database is locked')
  })
})
