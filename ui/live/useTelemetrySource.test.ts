import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { discoveryCandidate } from '../testing/discoveryCandidate'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { bestPort, useTelemetrySource } from './useTelemetrySource'
import { useUiSimulator } from './useUiSimulator'

const usb = (id: string, confidence: string, port: string | null = `/dev/${id}`) =>
  discoveryCandidate({ id, confidence: confidence as 'known' }, { serialPort: port })

/** A page in the shell whose discovery answers `snapshot` and whose primary session is `active`. */
async function page(snapshot = [usb('ttyUSB0', 'probable')], session = { active: false }) {
  const failStarts = { count: 0 }
  const fake = installFakeShell({
    commands: {
      discovery_snapshot: () => snapshot,
      connection_start_usb: () => (failStarts.count-- > 0 ? nativeError('spawn failed') : null),
      connection_stop: () => null,
      hardware_status: () => ({ ...session, connector: null, profileId: null }),
    },
  })
  resetStores()
  const source = useTelemetrySource()
  await flushPromises()
  const settle = async () => {
    await vi.advanceTimersByTimeAsync(250)
    await flushPromises()
  }
  const calls = () =>
    fake.invoke.mock.calls
      .map(([name, args]) => [name, args] as const)
      .filter(([name]) => name.startsWith('connection_'))
  return { fake, source, settle, calls, session, failStarts }
}

beforeEach(() => {
  vi.useFakeTimers()
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  resetStores()
  removeFakeShell()
  vi.useRealTimers()
  vi.restoreAllMocks()
})

describe('the candidate port', () => {
  it.each([
    { name: 'none', list: [], port: null },
    {
      name: 'a probable one found after an unknown one',
      list: [usb('a', 'unknown'), usb('b', 'probable')],
      port: '/dev/b',
    },
    {
      name: 'of two known, the first stored',
      list: [usb('a', 'known'), usb('b', 'known')],
      port: '/dev/a',
    },
    {
      name: 'only USB-serial candidates with a port',
      list: [
        usb('a', 'known', null),
        { ...usb('b', 'known'), channel: 'phidget' as const },
        usb('c', 'other'),
      ],
      port: '/dev/c',
    },
  ])('$name', ({ list, port }) => {
    expect(bestPort(list)).toBe(port)
  })
})

describe('useTelemetrySource', () => {
  it('connects the snapshot best port once, 250 ms after a burst of changes', async () => {
    const { fake, source, settle, calls } = await page()
    expect(source.candidatePort.value).toBe('/dev/ttyUSB0')
    expect(calls()).toEqual([])
    fake.emit('discovery:device-found', usb('ttyACM0', 'unknown'))
    fake.emit('discovery:device-found', usb('ttyACM1', 'unknown'))
    await settle()
    expect(calls()).toEqual([['connection_start_usb', { port: '/dev/ttyUSB0' }]])
    fake.emit('discovery:device-found', usb('ttyACM2', 'unknown'))
    await settle()
    expect(calls()).toHaveLength(1) // the port held already
  })

  it('a lost port is stopped, and started again when it is found again', async () => {
    const { fake, settle, calls } = await page()
    await settle()
    fake.emit('discovery:device-lost', usb('ttyUSB0', 'probable'))
    await settle()
    fake.emit('discovery:device-found', usb('ttyUSB0', 'probable'))
    await settle()
    expect(calls().map(([name]) => name)).toEqual([
      'connection_start_usb',
      'connection_stop',
      'connection_start_usb',
    ])
  })

  it('holds no port while the simulator runs, and takes it back once it stops', async () => {
    const { settle, calls } = await page()
    await settle()
    const sim = useUiSimulator()
    sim.start()
    await settle()
    expect(calls().at(-1)?.[0]).toBe('connection_stop')
    sim.pause()
    await settle()
    expect(calls()).toHaveLength(2) // paused is not stopped
    sim.stop()
    await settle()
    expect(calls().map(([name]) => name)).toEqual([
      'connection_start_usb',
      'connection_stop',
      'connection_start_usb',
    ])
  })

  it('holds no port while an acquisition session is active, looking again on each status', async () => {
    const { fake, settle, calls, session } = await page([usb('ttyUSB0', 'known')], { active: true })
    await settle()
    expect(calls()).toEqual([])
    session.active = false
    fake.emit('hardware:status', { state: 'disconnected', connector: 'UsbSerial', message: null })
    await settle()
    expect(calls()).toEqual([['connection_start_usb', { port: '/dev/ttyUSB0' }]])
    session.active = true
    fake.emit('hardware:status', { state: 'connected', connector: 'UsbSerial', message: null })
    await settle()
    expect(calls().at(-1)).toEqual(['connection_stop', undefined])
  })

  it('a failed start is forgotten, so the next reconcile tries again', async () => {
    const { source, calls, failStarts } = await page()
    failStarts.count = 1
    await source.reconcile()
    await source.reconcile()
    expect(calls()).toHaveLength(2)
    expect(console.warn).toHaveBeenCalledWith(
      '[useTelemetrySource] connection_start_usb failed',
      'spawn failed',
    )
  })
})
