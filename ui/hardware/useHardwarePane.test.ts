import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { ChannelMap, DiscoveryCandidate, HardwareProfile, TelemetrySample } from '../bridge'
import { discoveryCandidate } from '../testing/discoveryCandidate'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import type { FakeShellOptions } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { PRESETS, profile } from './testProfiles'
import { useHardwarePane } from './useHardwarePane'

const NOW = 1_700_000_000_000

async function pane(options: FakeShellOptions = {}, mirror: Record<string, string> = {}) {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const fake = installFakeShell({
    ...options,
    commands: {
      hardware_presets: () => structuredClone(PRESETS),
      hardware_start: () => null,
      hardware_stop: () => null,
      hardware_profile_validate: ({ json }) => ({
        ...profile(),
        ...(JSON.parse(json as string) as object),
      }),
      hardware_profile_export: ({ profile: p }) => JSON.stringify(p, null, 2),
      ...options.commands,
    },
  })
  resetStores()
  const p = useHardwarePane({
    startFailed: (reason) => `Device tested OK but starting the live feed failed: ${reason}`,
    testFailed: (reason) => `Could not talk to the device: ${reason}`,
    discoveryFailed: (reason) => `Discovery failed: ${reason}`,
  })
  await p.editing.loadPane()
  return {
    p,
    fake,
    saved: () => JSON.parse(fake.settings.get('hardware.profiles') ?? '[]') as HardwareProfile[],
  }
}

function sample(channelId: string): TelemetrySample {
  return {
    timestamp: NOW,
    deviceId: 'sim:roaster',
    connectorType: 'simulated',
    machineProfile: 'simulator',
    manufacturer: '',
    model: '',
    firmwareVersion: '',
    protocolType: '',
    channelId,
    channelName: `Channel ${channelId}`,
    metric: 'custom',
    value: 20,
    unit: 'C',
    rawValue: 20,
    quality: 'simulated',
    sequenceNumber: 0,
  }
}

function channelMap(channelId: string, metric: ChannelMap['metric'] = null): ChannelMap {
  return {
    channelId,
    channelName: `Channel ${channelId}`,
    metric,
    calibrationOffset: 0,
    calibrationSlope: 1,
    probeType: 'k',
  }
}

// A recognised USB device unless told otherwise.
function candidate(
  id: string,
  channel: DiscoveryCandidate['channel'],
  port: string | null,
  displayName = id,
  more: Partial<Pick<DiscoveryCandidate, 'confidence'>> & { usbVid?: number | null } = {},
): DiscoveryCandidate {
  return discoveryCandidate(
    { id, channel, confidence: more.confidence ?? 'probable', displayName },
    { serialPort: port, usbVid: 'usbVid' in more ? more.usbVid : 0x10c4 },
  )
}

beforeEach(() => {
  vi.useFakeTimers({ toFake: ['Date'], now: NOW })
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  vi.useRealTimers()
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('opening the pane', () => {
  it.each([
    ['nothing saved opens the first preset', {}, 'default', 'default'],
    [
      'the active profile is chosen over the first stored one',
      {
        'hardware.profiles': JSON.stringify([profile({ id: 'user:1' }), profile({ id: 'user:2' })]),
        'hardware.activeProfileId': 'user:2',
      },
      'user:2',
      'user:2',
    ],
    [
      'an active id in neither list leaves nothing to edit',
      { 'hardware.activeProfileId': 'user:deleted' },
      'user:deleted',
      null,
    ],
  ])('%s', async (_, mirror, selected, edited) => {
    const { p } = await pane({}, mirror)
    expect(p.editing.selectedId.value).toBe(selected)
    expect(p.editing.edited.value?.id ?? null).toBe(edited)
  })

  it('failing presets end the mount with nothing shown', async () => {
    const { p } = await pane(
      {
        commands: {
          hardware_presets: () => {
            throw new Error('catalogue')
          },
        },
      },
      { 'hardware.profiles': JSON.stringify([profile({ id: 'user:1' })]) },
    )
    expect([p.editing.profileChoices.value, p.editing.edited.value]).toEqual([[], null])
  })

  it('stored profiles come first, and hide the preset they were saved over', async () => {
    const { p } = await pane(
      {},
      { 'hardware.profiles': JSON.stringify([profile({ id: 'preset:tc4', name: 'My TC4' })]) },
    )
    expect(p.editing.profileChoices.value.map((c) => c.name)).toEqual([
      'My TC4',
      'Simulator',
      'Probat P05',
      'Phidget box',
    ])
  })

  it('edits a copy, never the listed profile', async () => {
    const { p } = await pane()
    p.editing.selectProfile('preset:probat_p05')
    if (p.editing.edited.value) p.editing.edited.value.name = 'changed'
    expect(p.editing.presetProfiles.value[2].name).toBe('Probat P05')
  })
})

describe('saving', () => {
  it.each([
    [
      'a preset gets an id and name of the user',
      'preset:probat_p05',
      `user:${String(NOW)}`,
      'Probat P05 (mine)',
    ],
    ['so does the default profile', 'default', `user:${String(NOW)}`, 'Simulator (mine)'],
  ])('%s', async (_, id, newId, name) => {
    const { p, saved } = await pane()
    p.editing.selectProfile(id)
    await p.editing.saveEdited()
    expect(saved().map((s) => [s.id, s.name])).toEqual([[newId, name]])
    expect(p.editing.selectedId.value).toBe(newId)
  })

  it('a second save keeps id, name and place; Duplicate appends a copy', async () => {
    const { p, saved } = await pane()
    p.editing.selectProfile('preset:probat_p05')
    await p.editing.saveEdited()
    vi.setSystemTime(NOW + 5)
    await p.editing.saveEdited()
    expect(saved().map((s) => s.id)).toEqual([`user:${String(NOW)}`])
    await p.editing.duplicateEdited()
    expect(saved().map((s) => [s.id, s.name])).toEqual([
      [`user:${String(NOW)}`, 'Probat P05 (mine)'],
      [`user:${String(NOW + 5)}`, 'Probat P05 (mine) copy'],
    ])
  })

  it('importing a preset file saves it under a user id; an import of a saved id replaces it', async () => {
    const { p, saved } = await pane(
      {},
      { 'hardware.profiles': JSON.stringify([profile({ id: 'user:1', name: 'Old' })]) },
    )
    await p.editing.importProfileFile({
      text: () => Promise.resolve('{"id":"preset:tc4","name":"TC4 board"}'),
    })
    await p.editing.importProfileFile({
      text: () => Promise.resolve('{"id":"user:1","name":"New"}'),
    })
    expect(saved().map((s) => [s.id, s.name])).toEqual([
      ['user:1', 'New'],
      [`user:${String(NOW)}`, 'TC4 board (mine)'],
    ])
  })

  it('a file that is no profile shows the reason and saves nothing', async () => {
    const { p, fake } = await pane({
      commands: {
        hardware_profile_validate: () => {
          throw new Error('invalid profile JSON: expected value at line 1 column 1')
        },
      },
    })
    await p.editing.importProfileFile({ text: () => Promise.resolve('nope') })
    expect(p.editing.importError.value).toBe(
      'invalid profile JSON: expected value at line 1 column 1',
    )
    expect(fake.settings.has('hardware.profiles')).toBe(false)
  })

  it('export names the file by the id, colon kept, and blanks the token', async () => {
    const stored = profile({
      id: 'user:17',
      network: { ...profile().network, authToken: 'secret' },
    })
    const { p, fake } = await pane(
      {},
      { 'hardware.profiles': JSON.stringify([stored]), 'hardware.activeProfileId': 'user:17' },
    )
    const file = await p.editing.exportEdited()
    expect(file?.name).toBe('user:17.kalvetra-hw.json')
    expect(fake.callsOf('hardware_profile_export')).toEqual([
      { profile: { ...stored, network: { ...stored.network, authToken: '' } } },
    ])
    expect(p.editing.edited.value?.network.authToken).toBe('secret')
  })
})

describe('connecting', () => {
  const ok = { ok: true, error: null, errorCode: null, samples: [sample('ch1'), sample('ch2')] }
  const mapped = [
    {
      channelId: 'ch2',
      channelName: 'ET',
      metric: 'et' as const,
      calibrationOffset: 0,
      calibrationSlope: 1,
      probeType: 'k' as const,
    },
  ]

  it.each([
    [
      'a good test saves, activates and starts, with the unmapped channel appended',
      () => ok,
      () => null,
      { ok: true, error: null, errorCode: null },
      1,
    ],
    [
      'a failed test neither saves nor starts',
      () => ({
        ok: false,
        error: '[port_not_found] /dev/ttyUSB9',
        errorCode: 'port_not_found',
        samples: [],
      }),
      () => null,
      { ok: false, error: '[port_not_found] /dev/ttyUSB9', errorCode: 'port_not_found' },
      0,
    ],
    [
      'a good test whose start fails says so',
      () => ok,
      () => {
        throw new Error('session already running')
      },
      {
        ok: false,
        error: 'Device tested OK but starting the live feed failed: session already running',
        errorCode: 'io',
      },
      1,
    ],
    [
      'a test call that throws',
      () => {
        throw new Error('test task join: cancelled')
      },
      () => null,
      {
        ok: false,
        error: 'Could not talk to the device: test task join: cancelled',
        errorCode: 'io',
      },
      0,
    ],
  ])('%s', async (_, test, start, result, starts) => {
    const stored = profile({ id: 'user:1', channels: mapped })
    const { p, fake, saved } = await pane(
      { commands: { hardware_test: test, hardware_start: start } },
      { 'hardware.profiles': JSON.stringify([stored]), 'hardware.activeProfileId': 'user:1' },
    )
    await p.editing.connectEdited()
    expect(p.editing.testResult.value).toEqual(result)
    expect([p.editing.testing.value, p.editing.saving.value]).toEqual([false, false])
    expect(fake.callsOf('hardware_start')).toHaveLength(starts)
    if (result.ok) {
      expect(saved()[0].channels).toEqual([
        ...mapped,
        {
          channelId: 'ch1',
          channelName: 'Channel ch1',
          metric: null,
          calibrationOffset: 0,
          calibrationSlope: 1,
          probeType: 'k',
        },
      ])
      expect(fake.settings.get('hardware.activeProfileId')).toBe('user:1')
    }
    if (starts === 0) expect(fake.settings.has('hardware.activeProfileId')).toBe(false)
  })

  it('selecting another profile clears the test', async () => {
    const { p } = await pane({ commands: { hardware_test: () => ok } })
    await p.editing.connectEdited()
    expect(p.editing.testSamples.value).toHaveLength(2)
    p.editing.selectProfile('preset:tc4')
    expect([p.editing.testResult.value, p.editing.testSamples.value]).toEqual([null, []])
  })
})

describe('channel mapping', () => {
  const unmapped = [
    { ...channelMap('ch1'), metric: null },
    { ...channelMap('ch2'), metric: null },
  ]
  const running = profile({ id: 'user:1', connector: 'usb_serial', channels: unmapped })

  // The stored, active profile, streaming unless told otherwise.
  async function streaming(state = 'connected', active = 'user:1') {
    vi.useRealTimers()
    vi.useFakeTimers({ now: NOW })
    const opened = await pane(
      {},
      {
        'hardware.profiles': JSON.stringify([running, profile({ id: 'user:2' })]),
        'hardware.activeProfileId': active,
      },
    )
    opened.fake.emit('hardware:status', { state, connector: 'UsbSerial', message: null })
    return opened
  }

  function giveRoles(p: Awaited<ReturnType<typeof pane>>['p']): void {
    const channels = p.editing.edited.value?.channels ?? []
    channels[1].metric = 'bt'
    p.editing.mappingChanged()
    channels[0].metric = 'et'
    p.editing.mappingChanged()
    channels[1].calibrationOffset = 1.5
    p.editing.mappingChanged()
  }

  it('a change to the streaming profile is stored and restarts its session once edits rest', async () => {
    const { p, fake, saved } = await streaming()
    giveRoles(p)
    await vi.advanceTimersByTimeAsync(599)
    expect(fake.callsOf('hardware_start')).toHaveLength(0)
    await vi.advanceTimersByTimeAsync(1)
    await flushPromises()
    const roles = [
      ['ch1', 'et', 0],
      ['ch2', 'bt', 1.5],
    ]
    const of = (maps: readonly ChannelMap[]) =>
      maps.map((c) => [c.channelId, c.metric, c.calibrationOffset])
    const starts = fake.callsOf('hardware_start') as { profile: HardwareProfile }[]
    expect(starts.map((s) => of(s.profile.channels))).toEqual([roles])
    expect(of(saved()[0].channels)).toEqual(roles)
    expect(fake.settings.get('hardware.activeProfileId')).toBe('user:1')
  })

  it.each([
    ['the session is stopped', 'idle', 'user:1'],
    ['another profile is streaming', 'connected', 'user:2'],
  ])('nothing is stored or restarted while %s', async (_, state, active) => {
    const { p, fake } = await streaming(state, active)
    p.editing.selectProfile('user:1')
    giveRoles(p)
    await vi.advanceTimersByTimeAsync(5000)
    expect(fake.callsOf('hardware_start')).toHaveLength(0)
    expect(fake.settings.has('hardware.profiles')).toBe(false)
  })

  it('a change still waiting is applied when the pane goes or another profile is chosen', async () => {
    const { p, fake, saved } = await streaming()
    giveRoles(p)
    p.editing.flushMapping()
    await flushPromises()
    expect(fake.callsOf('hardware_start')).toHaveLength(1)
    const edited = p.editing.edited.value
    if (edited) edited.channels[0].metric = 'exhaust'
    p.editing.mappingChanged()
    p.editing.selectProfile('user:2')
    await flushPromises()
    expect(fake.callsOf('hardware_start')).toHaveLength(2)
    expect(saved()[0].channels[0].metric).toBe('exhaust')
    await vi.advanceTimersByTimeAsync(5000)
    expect(fake.callsOf('hardware_start')).toHaveLength(2)
  })

  it('another connection type or a chosen port brings the matching preset’s maps along', async () => {
    const tc4 = [channelMap('ch2', 'bt'), channelMap('ch1', 'et')]
    const presets = [
      profile({ channels: [channelMap('bt', 'bt'), channelMap('et', 'et')] }),
      profile({ id: 'preset:tc4', connector: 'usb_serial', channels: tc4 }),
    ]
    const { p } = await pane(
      { commands: { hardware_presets: () => structuredClone(presets) } },
      { 'hardware.profiles': JSON.stringify([profile({ id: 'user:9', connector: 'usb_serial' })]) },
    )
    p.editing.selectProfile('default')
    p.editing.setConnector('usb_serial')
    expect(p.editing.edited.value?.channels).toEqual(tc4)

    p.editing.selectProfile('user:9')
    p.editing.choosePort('/dev/ttyUSB0')
    expect(p.editing.edited.value?.serial.port).toBe('/dev/ttyUSB0')
    expect(p.editing.edited.value?.channels).toEqual(tc4)
  })
})

describe('auto-detect', () => {
  it.each([
    [
      'a Phidget device wins over a serial one, from the Phidget preset',
      [
        candidate('usb:1', 'usb_serial', '/dev/ttyUSB0', 'TC4'),
        candidate('phidget:5', 'phidget', null, 'TMP1101'),
      ],
      { connector: 'phidget', name: 'TMP1101', port: '' },
    ],
    [
      'a nameless serial device is a USB device on its port',
      [
        candidate('sim:roaster', 'usb_serial', null),
        candidate('usb:1', 'usb_serial', '/dev/ttyACM0', ''),
      ],
      { connector: 'usb_serial', name: 'USB device', port: '/dev/ttyACM0' },
    ],
  ])('%s; saved, active and started without a test', async (_, found, expected) => {
    const { p, fake, saved } = await pane({ commands: { hardware_discover: () => found } })
    await p.detection.autoDetectAndConnect()
    const id = `auto:${String(NOW)}`
    expect(saved().map((s) => [s.id, s.connector, s.name, s.serial.port])).toEqual([
      [id, expected.connector, expected.name, expected.port],
    ])
    expect(fake.settings.get('hardware.activeProfileId')).toBe(id)
    expect(fake.callsOf('hardware_start')).toHaveLength(1)
    expect(fake.callsOf('hardware_test')).toHaveLength(0)
    expect(p.detection.detecting.value).toBe(false)
  })

  it.each([
    [
      "a board's own UART",
      [
        candidate('usb-serial:/dev/ttyS0', 'usb_serial', '/dev/ttyS0', 'ttyS0', {
          confidence: 'unknown',
          usbVid: null,
        }),
      ],
      'ttyS0',
    ],
    [
      'an unrecognised USB adapter, beside an unknown Phidget',
      [
        candidate('usb:9', 'usb_serial', '/dev/ttyUSB0', 'USB device 1234:5678', {
          confidence: 'unknown',
          usbVid: 0x1234,
        }),
        candidate('phidget:1', 'phidget', null, 'Phidget', { confidence: 'unknown' }),
      ],
      'USB device 1234:5678, Phidget',
    ],
    [
      'a port that claims a match but has no USB ids',
      [candidate('usb:3', 'usb_serial', '/dev/ttyAMA0', 'ttyAMA0', { usbVid: null })],
      'ttyAMA0',
    ],
  ])('%s is offered, not connected', async (_, found, offered) => {
    const { p, fake } = await pane({ commands: { hardware_discover: () => found } })
    await p.detection.autoDetectAndConnect()
    expect([p.detection.detectedNames.value, p.detection.offeredNames.value]).toEqual(['', offered])
    expect(p.editing.edited.value?.id).toBe('default')
    expect(fake.settings.has('hardware.profiles')).toBe(false)
    expect(fake.settings.has('hardware.activeProfileId')).toBe(false)
    expect(fake.callsOf('hardware_start')).toHaveLength(0)
  })

  it('a recognised device is taken even when an unknown port comes first', async () => {
    const { p, fake } = await pane({
      commands: {
        hardware_discover: () => [
          candidate('usb-serial:/dev/ttyS0', 'usb_serial', '/dev/ttyS0', 'ttyS0', {
            confidence: 'unknown',
            usbVid: null,
          }),
          candidate('usb-serial:/dev/ttyUSB1', 'usb_serial', '/dev/ttyUSB1', 'CP210x', {
            confidence: 'known',
          }),
        ],
      },
    })
    await p.detection.autoDetectAndConnect()
    expect(p.editing.edited.value?.serial.port).toBe('/dev/ttyUSB1')
    expect(fake.callsOf('hardware_start')).toHaveLength(1)
    expect([p.detection.detectedNames.value, p.detection.offeredNames.value]).toEqual([
      'CP210x',
      'ttyS0',
    ])
  })

  it('finding only the simulator or hidden ports changes nothing', async () => {
    const { p, fake } = await pane({
      commands: {
        hardware_discover: () => [
          candidate('sim:roaster', 'usb_serial', null),
          candidate('bt', 'usb_serial', '/dev/cu.Bluetooth-Incoming-Port'),
        ],
      },
    })
    await p.detection.autoDetectAndConnect()
    expect([
      p.detection.detectionRan.value,
      p.detection.detectedNames.value,
      p.editing.edited.value?.id,
    ]).toEqual([true, '', 'default'])
    expect(fake.settings.has('hardware.profiles')).toBe(false)
    expect(fake.callsOf('hardware_start')).toHaveLength(0)
  })

  it('a failing detection is not shown and ends the busy state', async () => {
    const { p } = await pane({
      commands: {
        hardware_discover: () => {
          throw new Error('no')
        },
      },
    })
    await p.detection.autoDetectAndConnect()
    await p.detection.detectDevices()
    expect([p.detection.detecting.value, p.detection.detectionRan.value]).toEqual([false, false])
  })
})

describe('register discovery', () => {
  const rows = [
    { address: 0, first: 1, last: 5, min: 1, max: 5, changed: true },
    { address: 1, first: 7, last: 7, min: 7, max: 7, changed: false },
    { address: 2, first: 3, last: 9, min: 3, max: 9, changed: true },
  ]

  it.each([
    [0, 1],
    [500, 256],
    [32, 32],
  ])('count %i is sent as %i', async (count, sent) => {
    const { p, fake } = await pane({ commands: { hardware_register_scan: () => [] } })
    p.editing.selectProfile('preset:probat_p05')
    p.scan.scanForm.value.count = count
    await p.scan.runRegisterScan()
    expect((fake.callsOf('hardware_register_scan')[0] as { count: number }).count).toBe(sent)
  })

  it('changed rows come first, then the map is saved with the type the rows were scanned with', async () => {
    const { p, saved } = await pane({
      commands: { hardware_register_scan: () => structuredClone(rows) },
    })
    p.editing.selectProfile('preset:probat_p05')
    p.scan.scanForm.value.space = 'input'
    await p.scan.runRegisterScan()
    expect(p.scan.scanRows.value.map((r) => r.address)).toEqual([0, 2, 1])
    p.scan.scanRows.value[0].role = 'bt'
    p.scan.scanRows.value[1].role = 'et'
    p.scan.scanForm.value.space = 'holding'
    await p.scan.applyDiscoveredMap()
    const [map] = saved()
    expect(map.id).toBe(`user:${String(NOW)}`)
    expect(map.name).toBe('Probat P05 (mine)')
    expect(map.modbus.registers).toEqual([
      {
        channelId: 'hr0',
        channelName: 'Register 0',
        space: 'input',
        address: 0,
        regType: 'uint16',
        scale: 1,
        offset: 0,
      },
      {
        channelId: 'hr2',
        channelName: 'Register 2',
        space: 'input',
        address: 2,
        regType: 'uint16',
        scale: 1,
        offset: 0,
      },
    ])
    expect(map.channels).toEqual([
      {
        channelId: 'hr0',
        channelName: 'Register 0',
        metric: 'bt',
        calibrationOffset: 0,
        calibrationSlope: 1,
        probeType: 'vendor',
      },
      {
        channelId: 'hr2',
        channelName: 'Register 2',
        metric: 'et',
        calibrationOffset: 0,
        calibrationSlope: 1,
        probeType: 'vendor',
      },
    ])
    expect(map.registerMap).toEqual({
      verification: 'user_imported',
      controllerVersion: '',
      source: 'Discovered live via guided safe register scan.',
    })
  })

  it("a PLC gateway's refusal is shown", async () => {
    const { p } = await pane({
      commands: {
        hardware_register_scan: () => {
          throw new Error('register discovery is MODBUS-only')
        },
      },
    })
    p.editing.selectProfile('preset:probat_p05')
    if (p.editing.edited.value) p.editing.edited.value.connector = 'plc_gateway'
    await p.scan.runRegisterScan()
    await flushPromises()
    expect([p.scan.scanError.value, p.scan.scanning.value]).toEqual([
      'Discovery failed: register discovery is MODBUS-only',
      false,
    ])
  })
})
