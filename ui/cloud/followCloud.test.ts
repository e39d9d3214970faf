import { afterEach, describe, expect, it, vi } from 'vitest'
import { nextTick, ref } from 'vue'
import { followCloud } from './followCloud'
import type { CloudFollow } from './followCloud'

// The connection and the realtime fan-out, reduced to what the triggers read.
const fake = vi.hoisted(() => ({
  handlers: new Map<string, Set<() => void>>(),
}))
const isConnected = ref(false)
vi.mock('./useConnection', () => ({ useConnection: () => ({ isConnected }) }))
vi.mock('./useRealtime', () => {
  const on = (key: string) => (callback: () => void) => {
    const set = fake.handlers.get(key) ?? new Set()
    fake.handlers.set(key, set)
    set.add(callback)
    return () => set.delete(callback)
  }
  return {
    useRealtime: () => ({
      onTableChanged: (table: string, callback: () => void) => on(table)(callback),
      onScheduleChanged: on('schedule'),
      onReconnect: on('reconnect'),
    }),
  }
})

function emit(key: string): void {
  for (const handler of fake.handlers.get(key) ?? []) handler()
}

// A pull that stays running until released.
function follow(change: Partial<CloudFollow> = {}) {
  const releases: (() => void)[] = []
  const pull = vi.fn(() => new Promise<void>((resolve) => releases.push(resolve)))
  const stop = followCloud({ pull, tables: ['beans', 'lots'], ...change })
  return { pull, stop, releases }
}

const flush = () => new Promise((resolve) => setTimeout(resolve, 0))

/** Ends the `index`th pull and lets the follower start what is due after it. */
async function release(f: ReturnType<typeof follow>, index: number): Promise<void> {
  f.releases[index]()
  await flush()
}

async function connect(on: boolean): Promise<void> {
  isConnected.value = on
  await nextTick()
}

let stops: (() => void)[] = []
afterEach(async () => {
  for (const stop of stops) stop()
  stops = []
  fake.handlers.clear()
  await connect(false)
})

describe('followCloud', () => {
  it.each<[string, Partial<CloudFollow>, string, number]>([
    ['a notice of a followed table', {}, 'beans', 1],
    ['a notice of another followed table', {}, 'lots', 1],
    ['a notice of a table not followed', {}, 'roasts', 0],
    ['the schedule notice, when followed', { schedule: true }, 'schedule', 1],
    ['the schedule notice, when not followed', {}, 'schedule', 0],
    ['a reconnect, when followed', { reconnect: true }, 'reconnect', 1],
    ['a reconnect, when not followed', {}, 'reconnect', 0],
  ])('while connected, %s pulls %i time(s)', async (_, change, key, pulls) => {
    await connect(true)
    const f = follow(change)
    stops.push(f.stop)
    await release(f, 0)
    f.pull.mockClear()
    emit(key)
    expect(f.pull).toHaveBeenCalledTimes(pulls)
  })

  it('pulls at once when connected, on each connect, and on no notice while disconnected', async () => {
    await connect(true)
    const f = follow()
    stops.push(f.stop)
    expect(f.pull).toHaveBeenCalledTimes(1)
    await release(f, 0)
    await connect(false)
    emit('beans')
    expect(f.pull).toHaveBeenCalledTimes(1)
    await connect(true)
    expect(f.pull).toHaveBeenCalledTimes(2)
  })

  it('a flood while a pull runs gives one more pull after it, and later notices pull again', async () => {
    await connect(true)
    const f = follow({ schedule: true, reconnect: true })
    stops.push(f.stop)
    expect(f.pull).toHaveBeenCalledTimes(1)
    for (let i = 0; i < 1000; i++) for (const key of ['beans', 'lots', 'schedule']) emit(key)
    emit('reconnect')
    expect(f.pull).toHaveBeenCalledTimes(1)
    await release(f, 0)
    expect(f.pull).toHaveBeenCalledTimes(2)
    await release(f, 1)
    expect(f.pull).toHaveBeenCalledTimes(2)
    emit('lots')
    expect(f.pull).toHaveBeenCalledTimes(3)
    await release(f, 2)
  })

  it('a failed pull is logged and ends no later pull', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    await connect(true)
    const pull = vi.fn(() => Promise.reject(new Error('offline')))
    stops.push(followCloud({ pull, tables: ['beans'] }))
    await flush()
    emit('beans')
    await flush()
    expect(pull).toHaveBeenCalledTimes(2)
    expect(warn).toHaveBeenCalledWith('[cloud] refresh failed', new Error('offline'))
    warn.mockRestore()
  })

  it('a notice after the connection went down while a pull ran pulls no more', async () => {
    await connect(true)
    const f = follow()
    stops.push(f.stop)
    emit('beans')
    await connect(false)
    await release(f, 0)
    expect(f.pull).toHaveBeenCalledTimes(1)
  })

  it('runs its own steps on connect and disconnect instead of the pull', async () => {
    const steps: string[] = []
    const f = follow({
      connected: () => steps.push('up'),
      disconnected: () => steps.push('down'),
    })
    stops.push(f.stop)
    expect(steps).toEqual(['down'])
    await connect(true)
    await connect(false)
    expect(steps).toEqual(['down', 'up', 'down'])
    expect(f.pull).not.toHaveBeenCalled()
  })

  it('with connected false, only notices pull', async () => {
    const f = follow({ connected: false })
    stops.push(f.stop)
    await connect(true)
    expect(f.pull).not.toHaveBeenCalled()
    emit('lots')
    expect(f.pull).toHaveBeenCalledTimes(1)
  })

  it('stopped, nothing pulls any more', async () => {
    const f = follow({ reconnect: true, schedule: true })
    f.stop()
    await connect(true)
    for (const key of ['beans', 'lots', 'schedule', 'reconnect']) emit(key)
    expect(f.pull).not.toHaveBeenCalled()
  })
})
