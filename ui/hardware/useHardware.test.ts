import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import * as live from '../live/liveSamples'
import { useLiveRoast } from '../live/useLiveRoast'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import type { FakeShellOptions } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import * as secrets from './profileSecrets'
import { blankUrlSecrets, secretName } from './profileSecrets'
import { profile } from './testProfiles'
import * as hardware from './useHardware'

// A fresh page: the module stores start again, the settings seeded from the mirror.
async function page(shell: FakeShellOptions | false = {}, mirror: Record<string, string> = {}) {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const fake = shell === false ? null : installFakeShell(shell)
  resetStores()
  const hw = hardware.useHardware()
  await flushPromises()
  return { hardware, live, secrets, fake, hw }
}

const TICK = {
  timestampMs: 1000,
  elapsedSeconds: 2.5,
  btC: null,
  etC: 180.5,
  inletC: 250,
  stackC: null,
  drumC: 90,
  airC: 20,
  rorCPerMin: 9.5,
  gasPct: 60,
  fanPct: null,
  drumRpm: 55,
  quality: 'ok',
}

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('session events', () => {
  it('a tick becomes a live sample: no bean temperature is not-a-number, the source marker is 3', async () => {
    const { live, fake } = await page()
    fake?.emit('roast:tick', TICK)
    expect(live.liveSamples.value).toEqual([
      {
        timestampMs: 1000,
        elapsedSeconds: 2.5,
        btC: Number.NaN,
        etC: 180.5,
        rorCPerMin: 9.5,
        gasPct: 60,
        fanPct: null,
        drumRpm: 55,
        inletC: 250,
        stackC: null,
        damperPct: null,
        state: 3,
      },
    ])
  })

  it('the live store keeps the newest 7200 samples', async () => {
    const { live } = await page(false)
    for (let i = 0; i < 7201; i++)
      live.appendLiveSample({ ...TICK, btC: i, etC: i, damperPct: null, state: 1 })
    expect(live.liveSamples.value).toHaveLength(7200)
    expect(live.liveSamples.value[0].btC).toBe(1)
  })

  it.each([
    ['connected', 'connected'],
    ['connecting', 'connecting'],
    ['reconnecting', 'connecting'],
    ['error', 'error'],
    ['idle', 'disconnected'],
    ['disconnected', 'disconnected'],
  ])('status %s sets the live connection %s', async (state, expected) => {
    const { hw, live, fake } = await page()
    fake?.emit('hardware:status', { state, connector: 'Simulated', message: 'm' })
    expect(hw.status.value.state).toBe(state)
    expect([
      live.liveConnectionState.value,
      live.liveConnectionHost.value,
      live.liveConnectionMessage.value,
    ]).toEqual([expected, 'Simulated', 'm'])
  })

  it('an error stays until a session connects; streaming needs both the status and a tick', async () => {
    const { hw, fake } = await page()
    fake?.emit('hardware:error', { kind: 'io', detail: 'port vanished' })
    fake?.emit('hardware:status', { state: 'reconnecting', connector: 'UsbSerial', message: null })
    expect(hw.lastError.value).toEqual({ kind: 'io', detail: 'port vanished' })
    fake?.emit('hardware:status', { state: 'connected', connector: 'UsbSerial', message: null })
    expect(hw.lastError.value).toBeNull()
    expect(hw.isStreaming.value).toBe(false)
    fake?.emit('roast:tick', TICK)
    expect(hw.isStreaming.value).toBe(true)
    fake?.emit('hardware:status', { state: 'idle', connector: 'UsbSerial', message: null })
    expect(hw.isStreaming.value).toBe(false)
    // The cockpit still shows the last reading.
    expect(useLiveRoast().latest.value).toMatchObject({ etC: 180.5, rorCPerMin: 9.5 })
  })

  it.each([
    ['readings without a bean role', 'connected', ['custom', 'et'], true],
    ['a bean role among them', 'connected', ['custom', 'bt'], false],
    ['no readings yet', 'connected', [], false],
    ['the last readings of a stopped session', 'idle', ['custom'], false],
  ])('%s: bean temperature unmapped is %s', async (_, state, metrics, unmapped) => {
    const { hw, fake } = await page()
    fake?.emit('hardware:status', { state, connector: 'UsbSerial', message: null })
    fake?.emit(
      'hardware:samples',
      metrics.map((metric, i) => ({ channelId: `ch${String(i)}`, metric })),
    )
    expect(hw.beanTempUnmapped.value).toBe(unmapped)
  })

  it('subscribes once however many callers there are', async () => {
    const { hardware, fake } = await page()
    hardware.useHardware()
    hardware.useHardware()
    await flushPromises()
    expect([...(fake?.listeners.keys() ?? [])].sort()).toEqual(
      [
        'hardware:diagnostics',
        'hardware:error',
        'hardware:samples',
        'hardware:status',
        'roast:tick',
      ].sort(),
    )
    for (const handlers of fake?.listeners.values() ?? []) expect(handlers.size).toBe(1)
  })
})

describe('saved profiles', () => {
  it.each([
    [
      'the default profile is always the simulator',
      [profile({ id: 'default', connector: 'usb_serial' })],
      (p: ReturnType<typeof profile>[]) => p[0].connector,
      'simulated',
    ],
    [
      'channel roles and probes are read in lower case',
      [
        profile({
          id: 'user:1',
          channels: [
            {
              channelId: 'ch1',
              channelName: 'A',
              metric: 'BT',
              calibrationOffset: 0,
              calibrationSlope: 1,
              probeType: 'K',
            },
          ] as never,
        }),
      ],
      (p: ReturnType<typeof profile>[]) => [p[0].channels[0].metric, p[0].channels[0].probeType],
      ['bt', 'k'],
    ],
  ])('%s', async (_, stored, pick, expected) => {
    const { hw } = await page(false, { 'hardware.profiles': JSON.stringify(stored) })
    expect(pick(hw.loadProfiles())).toEqual(expected)
  })

  it.each([['abc'], ['{"id":"x"}'], ['[1,2]'], ['']])('%j reads as no profiles', async (text) => {
    const { hw } = await page(false, { 'hardware.profiles': text })
    expect(hw.loadProfiles()).toEqual([])
  })

  it('an empty active id is none', async () => {
    const { hw } = await page(false, { 'hardware.activeProfileId': '' })
    expect(hw.activeProfileId()).toBeNull()
  })
})

describe('profile secrets', () => {
  const secretProfile = () =>
    profile({
      id: 'user:5',
      connector: 'http_polling',
      network: {
        ...profile().network,
        authToken: 'tok-123',
        headers: ['Accept: application/json', 'Authorization: Bearer x', 'X-Api-Key: k9'],
        url: 'https://op:pw-77@dev.example/api/live?unit=c&Signature=s1gn&access_token=at5#now',
      },
    })

  it('stay out of the settings table and its mirror, and come back after a restart', async () => {
    const first = await page()
    await first.hw.saveProfiles([secretProfile()])
    const stored = first.fake?.settings.get('hardware.profiles') ?? ''
    for (const text of [stored, localStorage.getItem('brovika.hardware.profiles') ?? '']) {
      expect(text).toContain('Accept: application/json')
      expect(text).toContain('https://dev.example/api/live?unit=c&Signature=&access_token=#now')
      for (const secret of ['tok-123', 'Bearer x', 'k9', 'pw-77', 'op:', 's1gn', 'at5'])
        expect(text).not.toContain(secret)
    }
    expect(first.hw.loadProfiles()).toEqual([secretProfile()])

    const again = await page(
      { secrets: Object.fromEntries(first.fake?.secrets ?? []) },
      { 'hardware.profiles': stored },
    )
    await again.secrets.loadProfileSecrets()
    expect(again.hw.loadProfiles()).toEqual([secretProfile()])
  })

  it('a token stored in clear by an older version moves to protected storage when read', async () => {
    const legacy = JSON.stringify([secretProfile()])
    const { hw, secrets, fake } = await page(
      { settings: { 'hardware.profiles': legacy } },
      { 'hardware.profiles': legacy },
    )
    expect(hw.loadProfiles()).toEqual([secretProfile()])
    await secrets.loadProfileSecrets()
    expect(fake?.secrets.get(secrets.secretName('user:5'))).toContain('tok-123')
    for (const text of [
      fake?.settings.get('hardware.profiles'),
      localStorage.getItem('brovika.hardware.profiles'),
    ])
      expect(text).not.toContain('tok-123')
    expect(hw.loadProfiles()).toEqual([secretProfile()])
  })

  it('storage that cannot be written keeps the secret for this run, never in clear', async () => {
    const { hw, fake } = await page()
    if (fake) fake.fail.secretSet = true
    await hw.saveProfiles([secretProfile()])
    expect(localStorage.getItem('brovika.hardware.profiles')).not.toContain('tok-123')
    expect(hw.loadProfiles()[0].network.authToken).toBe('tok-123')
  })

  it('a cleared token is removed from protected storage', async () => {
    const { hw, fake, secrets } = await page()
    await hw.saveProfiles([secretProfile()])
    await hw.saveProfiles([profile({ id: 'user:5' })])
    expect(fake?.secrets.has(secrets.secretName('user:5'))).toBe(false)
  })
})

describe('URL secrets', () => {
  it.each([
    ['user-info', 'wss://u:p@gw.local:8443/live', 'wss://gw.local:8443/live'],
    [
      'credential query values, any case',
      'http://h/a?Token=1&apiKey=2&PASSWORD=3&x=4',
      'http://h/a?Token=&apiKey=&PASSWORD=&x=4',
    ],
    ['an @ after the authority', 'http://h/a@b?q=mail@x', 'http://h/a@b?q=mail@x'],
    ['no scheme', 'h/a?auth=9', 'h/a?auth='],
    ['nothing secret', 'http://h:8080/api?unit=c#f', 'http://h:8080/api?unit=c#f'],
  ])('%s', (_, url, blanked) => {
    expect(blankUrlSecrets(url)).toBe(blanked)
  })

  it('a URL stored in clear by an older version moves to protected storage when read', async () => {
    const url = 'https://dev.example/api/live?key=k-legacy'
    const legacy = JSON.stringify([
      profile({ id: 'user:8', network: { ...profile().network, url } }),
    ])
    const { hw, secrets, fake } = await page(
      { settings: { 'hardware.profiles': legacy } },
      { 'hardware.profiles': legacy },
    )
    await secrets.loadProfileSecrets()
    expect(fake?.secrets.get(secrets.secretName('user:8'))).toContain('k-legacy')
    for (const text of [
      fake?.settings.get('hardware.profiles'),
      localStorage.getItem('brovika.hardware.profiles'),
    ])
      expect(text).not.toContain('k-legacy')
    expect(hw.loadProfiles()[0].network.url).toBe(url)
  })
})

describe('secret names', () => {
  const VALID = /^[a-z0-9._-]{1,64}$/
  it.each([
    ['user:1700000000000'],
    ['preset:probat_p05'],
    ['Shop roaster #2 — Köln'],
    ['x'.repeat(200)],
  ])('the name for %j is one the storage takes', (id) => {
    expect(secretName(id)).toMatch(VALID)
  })

  it('long ids that share their start get different names', () => {
    const base = 'a'.repeat(100)
    expect(secretName(base + '1')).not.toBe(secretName(base + '2'))
  })

  it("a secret whose id is another profile's is not used", async () => {
    const name = secretName('user:5')
    const { hw, secrets } = await page(
      {
        secrets: { [name]: JSON.stringify({ id: 'user:6', authToken: 'not-yours', headers: {} }) },
      },
      { 'hardware.profiles': JSON.stringify([profile({ id: 'user:5' })]) },
    )
    await secrets.loadProfileSecrets()
    expect(hw.loadProfiles()[0].network.authToken).toBe('')
  })
})

describe('outside the desktop shell', () => {
  it.each([
    ['presets', (h: Awaited<ReturnType<typeof page>>['hw']) => h.presets(), []],
    ['discover', (h: Awaited<ReturnType<typeof page>>['hw']) => h.discover(), []],
    [
      'registerScan',
      (h: Awaited<ReturnType<typeof page>>['hw']) => h.registerScan(profile(), 'holding', 0, 8, 2),
      [],
    ],
    ['exportDiagnostics', (h: Awaited<ReturnType<typeof page>>['hw']) => h.exportDiagnostics(), ''],
    ['start', (h: Awaited<ReturnType<typeof page>>['hw']) => h.start(profile()), undefined],
    ['stop', (h: Awaited<ReturnType<typeof page>>['hw']) => h.stop(), undefined],
    ['refreshStatus', (h: Awaited<ReturnType<typeof page>>['hw']) => h.refreshStatus(), undefined],
    [
      'test',
      (h: Awaited<ReturnType<typeof page>>['hw']) => h.test(profile()),
      { ok: false, error: 'not in app', errorCode: 'io', samples: [] },
    ],
  ])('%s answers without the native side', async (_, call, expected) => {
    const { hw } = await page(false)
    await expect(call(hw)).resolves.toEqual(expected)
  })

  it('validating still calls its command, and fails without the shell', async () => {
    const { hw } = await page(false)
    await expect(hw.validateProfile('{}')).rejects.toMatch(/hardware_profile_validate/)
  })
})

describe('inside the shell', () => {
  it('start never names the primary flag, and failures reach the caller as the native text', async () => {
    const { hw, fake } = await page({
      commands: {
        hardware_start: () => null,
        hardware_test: () => {
          throw new Error('test task join: gone')
        },
      },
    })
    await hw.start(profile())
    expect(fake?.callsOf('hardware_start')).toEqual([{ profile: profile() }])
    await expect(hw.test(profile())).rejects.toBe('test task join: gone')
  })

  it('refreshStatus takes the diagnostics and swallows a failure', async () => {
    let fail = false
    const diagnostics = { state: 'connected', sampleRateHz: 2 }
    const { hw } = await page({
      commands: {
        hardware_status: () => {
          if (fail) throw new Error('no')
          return { active: true, connector: 'Simulated', profileId: 'default', diagnostics }
        },
      },
    })
    await hw.refreshStatus()
    expect(hw.diagnostics.value).toEqual(diagnostics)
    fail = true
    await expect(hw.refreshStatus()).resolves.toBeUndefined()
    expect(hw.diagnostics.value).toEqual(diagnostics)
  })
})

describe('auto-start', () => {
  it.each([
    ['the stored active profile starts with its secret', 'user:5', ['user:5']],
    ['an active id that is not stored starts nothing', 'user:gone', []],
    ['no active id starts nothing', '', []],
  ])('%s', async (_, active, started) => {
    const stored = profile({ id: 'user:5', network: { ...profile().network, authToken: '' } })
    const { hardware, fake } = await page(
      {
        secrets: {
          [secretName('user:5')]: JSON.stringify({ id: 'user:5', authToken: 's', headers: {} }),
        },
        commands: { hardware_start: () => null },
      },
      { 'hardware.profiles': JSON.stringify([stored]), 'hardware.activeProfileId': active },
    )
    await hardware.autoStartHardware()
    const calls = (fake?.callsOf('hardware_start') ?? []) as {
      profile: { id: string; network: { authToken: string } }
    }[]
    expect(calls.map((c) => c.profile.id)).toEqual(started)
    for (const call of calls) expect(call.profile.network.authToken).toBe('s')
  })

  it('a failing start is logged and skipped', async () => {
    const { hardware } = await page(
      {
        commands: {
          hardware_start: () => {
            throw new Error('busy port')
          },
        },
      },
      {
        'hardware.profiles': JSON.stringify([profile({ id: 'user:1' })]),
        'hardware.activeProfileId': 'user:1',
      },
    )
    await expect(hardware.autoStartHardware()).resolves.toBeUndefined()
    expect(console.warn).toHaveBeenCalledWith('[app] hardware auto-connect skipped', 'busy port')
  })
})
