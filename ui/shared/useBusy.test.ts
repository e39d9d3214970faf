import { describe, expect, it } from 'vitest'
import { useBusy } from './useBusy'

function held() {
  let release = () => {}
  const promise = new Promise<void>((resolve) => (release = resolve))
  return { promise, release }
}

describe('useBusy', () => {
  it('ignores calls of any guarded action while one runs, and takes them again after', async () => {
    const { busy, guard } = useBusy()
    const runs: string[] = []
    const first = held()
    const save = guard(async (what: string) => {
      runs.push(what)
      await first.promise
      return what
    })
    const remove = guard(async () => {
      runs.push('remove')
      return Promise.resolve('removed')
    })

    const pending = save('a')
    expect(busy.value).toBe(true)
    expect(await save('b')).toBeUndefined()
    expect(await remove()).toBeUndefined()
    first.release()
    expect(await pending).toBe('a')
    expect(busy.value).toBe(false)
    expect(await remove()).toBe('removed')
    expect(runs).toEqual(['a', 'remove'])
  })

  it('a failing action passes its error on and frees the guard', async () => {
    const { busy, guard } = useBusy()
    const save = guard(() => Promise.reject(new Error('database is locked')))
    await expect(save()).rejects.toThrow('database is locked')
    expect(busy.value).toBe(false)
    await expect(save()).rejects.toThrow('database is locked')
  })
})
