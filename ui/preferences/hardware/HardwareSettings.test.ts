import { flushPromises } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import 'vuetify/components'
import type { ConnectorType } from '../../bridge'
import { discoveryCandidate } from '../../testing/discoveryCandidate'
import { removeFakeShell } from '../../testing/fakeShell'
import type { FakeShellOptions } from '../../testing/fakeShell'
import { setLocale } from '../../i18n/i18n'
import { $, buttonNamed, mountWithPage, unmountAll } from '../../testing/mountPage'
import { sectionsFor } from '../../hardware/choices'
import { PRESETS, profile } from '../../hardware/testProfiles'
import HardwareSettings from './HardwareSettings.vue'

async function open(
  options: { commands?: FakeShellOptions['commands']; mirror?: Record<string, string> } = {},
) {
  return mountWithPage(HardwareSettings, {
    mirror: options.mirror,
    shell: {
      commands: {
        hardware_presets: () => structuredClone(PRESETS),
        hardware_start: () => null,
        hardware_stop: () => null,
        hardware_profile_export: () => '{"id":"user:17"}',
        ...options.commands,
      },
    },
  })
}

function onProfile(connector: ConnectorType, extra: Partial<ReturnType<typeof profile>> = {}) {
  return {
    'hardware.profiles': JSON.stringify([profile({ id: 'user:1', connector, ...extra })]),
    'hardware.activeProfileId': extra.id ?? 'user:1',
  }
}

function reading(channelId: string, value: number | null) {
  return {
    channelId,
    channelName: channelId,
    value,
    rawValue: value,
    unit: 'C',
    metric: channelId === 'x' ? 'custom' : channelId,
    quality: 'ok',
  }
}

const has = (test: string) => document.querySelector(`[data-test=${test}]`) !== null
const text = (test: string) => $(`[data-test=${test}]`).textContent.trim()

beforeEach(() => {
  vi.spyOn(console, 'error').mockImplementation(() => undefined)
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('the connect card', () => {
  type Events = [string, unknown][]
  it.each<[string, Events, string, string | null]>([
    ['nothing yet', [], 'Ready to connect', null],
    [
      'live with a rate',
      [
        ['hardware:status', { state: 'connected', connector: 'Simulated', message: null }],
        ['hardware:diagnostics', { state: 'connected', sampleRateHz: 1 }],
      ],
      'Live · 1.0 Hz',
      null,
    ],
    [
      'connected without data',
      [['hardware:status', { state: 'reconnecting', connector: 'UsbSerial', message: null }]],
      'Connected, waiting for data…',
      null,
    ],
    [
      'an error event outranks the status message',
      [
        ['hardware:status', { state: 'error', connector: 'UsbSerial', message: 'status says' }],
        ['hardware:error', { kind: 'io', detail: 'device said no' }],
      ],
      'Not connected',
      'device said no',
    ],
    [
      'an error without detail shows its kind',
      [['hardware:error', { kind: 'port_not_found', detail: '' }]],
      'Not connected',
      'port_not_found',
    ],
    [
      'a status error shows its message',
      [['hardware:status', { state: 'error', connector: 'UsbSerial', message: 'gone' }]],
      'Not connected',
      'gone',
    ],
  ])('%s', async (_, events, status, alert) => {
    const { shell } = await open()
    for (const [event, payload] of events) shell?.emit(event, payload)
    await flushPromises()
    expect(text('hw-status-text')).toBe(status)
    expect(has('hw-alert') ? text('hw-alert') : null).toBe(alert)
  })

  it('a failed test outranks an earlier session error, and its samples fill the table', async () => {
    const samples = [
      {
        channelId: 'ch1',
        channelName: 'Channel 1',
        value: 21.456,
        rawValue: 21.456,
        unit: 'F',
        metric: 'custom',
        quality: 'ok',
      },
    ]
    const { shell } = await open({
      commands: {
        hardware_test: () => ({
          ok: false,
          error: '[modbus_timeout] no reply',
          errorCode: 'modbus_timeout',
          samples,
        }),
      },
    })
    shell?.emit('hardware:error', { kind: 'io', detail: 'older' })
    buttonNamed('Connect device').click()
    await flushPromises()
    expect(text('hw-alert')).toBe('[modbus_timeout] no reply')
    expect($('[data-test=hw-live] tbody').textContent).toContain('21.46')
  })

  // A profile reaching for a device at 127.0.0.1:8080 (TCP, MQTT, UDP) or 10.0.0.9:502 (MODBUS)
  function addressed(connector: ConnectorType) {
    const base = profile()
    return onProfile(connector, {
      network: { ...base.network, host: '127.0.0.1', port: 8080 },
      modbus: { ...base.modbus, tcpHost: '10.0.0.9', tcpPort: 502 },
    })
  }
  const failing = (error: string) => ({
    hardware_test: () => ({ ok: false, error, errorCode: 'io', samples: [] }),
  })

  it.each<[string, ConnectorType, string, string]>([
    [
      'a refused connection',
      'tcp_socket',
      '[io] 127.0.0.1:8080: Connection refused (os error 111)',
      'Nothing at 127.0.0.1:8080 accepted the connection. The device may be off, or serve on another address or port. Check Host and Port under Device address.',
    ],
    [
      'a host name, which is never looked up',
      'tcp_socket',
      '[config] bad host 127.0.0.1:8080',
      '127.0.0.1:8080 is not an address Brovika can connect to: Host must be an IP address such as 192.168.1.50, since names are not looked up. Change it under Device address.',
    ],
    [
      'a MODBUS device that does not answer',
      'modbus_tcp',
      '[modbus_timeout] 10.0.0.9:502: connection timed out',
      'No answer from 10.0.0.9:502 in time. Check that the device is on and on this network, and Host and Port under Device address.',
    ],
    [
      'a network that cannot be reached',
      'modbus_tcp',
      '[io] 10.0.0.9:502: No route to host: host unreachable',
      '10.0.0.9:502 cannot be reached from this computer. Check the network connection, and Host and Port under Device address.',
    ],
    [
      'a UDP port another program holds',
      'udp',
      '[busy_port] 0.0.0.0:8080: Address already in use (os error 98)',
      'Port 8080 is already in use on this computer, so Brovika cannot listen on it. Close the program using it, or choose another Port under Device address.',
    ],
    [
      'a broker that refuses',
      'mqtt',
      '[disconnected] mqtt: I/O: Connection refused (os error 111)',
      'Nothing at 127.0.0.1:8080 accepted the connection. The device may be off, or serve on another address or port. Check Broker and Port under Device address.',
    ],
    [
      'another failure of the connection keeps the system text',
      'tcp_socket',
      '[io] 127.0.0.1:8080: Permission denied',
      'Brovika could not connect to 127.0.0.1:8080 (Permission denied). Check Host and Port under Device address.',
    ],
    [
      'a failure after the connection is shown as it came',
      'tcp_socket',
      '[disconnected] tcp EOF',
      '[disconnected] tcp EOF',
    ],
  ])('%s is told as a sentence', async (_, connector, error, sentence) => {
    await open({ mirror: addressed(connector), commands: failing(error) })
    buttonNamed('Connect device').click()
    await flushPromises()
    expect(text('hw-alert')).toBe(sentence)
  })

  it('the sentence names the address tried, not one typed since, in the page language', async () => {
    await open({
      mirror: addressed('tcp_socket'),
      commands: failing('[io] 127.0.0.1:8080: Connection refused (os error 111)'),
    })
    buttonNamed('Connect device').click()
    await flushPromises()
    const host = $('[data-test=hw-net-host] input') as HTMLInputElement
    host.value = '10.1.1.1'
    host.dispatchEvent(new Event('input'))
    await flushPromises()
    expect(host.value).toBe('10.1.1.1')
    try {
      await setLocale('de-DE')
      await flushPromises()
      expect(text('hw-alert')).toBe(
        'Unter 127.0.0.1:8080 hat nichts die Verbindung angenommen. Das Gerät ist vielleicht aus oder nutzt eine andere Adresse oder einen anderen Port. Prüfen Sie Host und Port unter Geräteadresse.',
      )
    } finally {
      await setLocale('en-GB')
    }
  })

  it('a link that brings no sample within five read intervals says so, until one comes', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] })
    const { shell } = await open({ mirror: onProfile('usb_serial', { readIntervalMs: 200 }) })
    shell?.emit('hardware:status', { state: 'connected', connector: 'UsbSerial', message: null })
    await flushPromises()
    vi.advanceTimersByTime(999)
    await flushPromises()
    expect(text('hw-status-text')).toBe('Connected, waiting for data…')
    vi.advanceTimersByTime(1)
    await flushPromises()
    expect(text('hw-status-text')).toBe('Connected, but no data from the device')
    shell?.emit('hardware:diagnostics', { state: 'connected', sampleRateHz: 2 })
    await flushPromises()
    expect(text('hw-status-text')).toBe('Live · 2.0 Hz')
    vi.useRealTimers()
  })

  it("the test's samples give way to the session's as they arrive", async () => {
    const { shell } = await open({
      mirror: { 'units.temperature': 'celsius' },
      commands: {
        hardware_test: () => ({
          ok: true,
          error: null,
          errorCode: null,
          samples: [reading('bt', 177.32)],
        }),
      },
    })
    buttonNamed('Connect device').click()
    await flushPromises()
    expect(text('hw-live')).toContain('177.32 °C')
    shell?.emit('hardware:samples', [reading('bt', 174.7)])
    await flushPromises()
    expect(text('hw-live')).toContain('174.70 °C')
    expect(text('hw-live')).not.toContain('177.32')
    shell?.emit('hardware:samples', [reading('bt', 165)])
    await flushPromises()
    expect(text('hw-live')).toContain('165.00 °C')
  })

  it.each<[string, Partial<ReturnType<typeof reading>>, string, string]>([
    ['a bean temperature in °C', { metric: 'bt', value: 200 }, 'celsius', '200.00 °C'],
    ['a Fahrenheit profile in °C', { metric: 'et', value: 392, unit: 'F' }, 'celsius', '200.00 °C'],
    ['°C shown in °F', { metric: 'exhaust', value: 200 }, 'fahrenheit', '392.00 °F'],
    ['a rate of rise', { metric: 'ror', value: 9, unit: 'F' }, 'celsius', '5.00 °C/m'],
    ['gas', { metric: 'gas', value: 75 }, 'celsius', '75.00 %'],
    ['airflow', { metric: 'airflow', value: 40 }, 'fahrenheit', '40.00 %'],
    ['drum', { metric: 'drum', value: 56 }, 'celsius', '56.00'],
    ['an unmapped channel', { metric: 'custom', value: 21.456, unit: 'F' }, 'celsius', '21.46'],
    ['no reading', { metric: 'bt', value: null }, 'celsius', '—'],
  ])('the value column shows %s', async (_, sample, unit, shown) => {
    const { shell } = await open({ mirror: { 'units.temperature': unit } })
    shell?.emit('hardware:samples', [{ ...reading('x', 0), ...sample }])
    await flushPromises()
    const cells = document.querySelectorAll('[data-test=hw-live] tbody td')
    expect(cells[2].textContent.trim()).toBe(shown)
  })

  it.each([
    ['no bean role: it says so and names the mapping', 'user:1', ['x', 'et'], true],
    ['a bean role', 'user:1', ['bt', 'et'], false],
    ['another profile streaming', 'user:2', ['x'], false],
  ])('streaming with %s', async (_, active, channels, hinted) => {
    const { shell } = await open({
      mirror: { ...onProfile('usb_serial'), 'hardware.activeProfileId': active },
    })
    shell?.emit('hardware:status', { state: 'connected', connector: 'UsbSerial', message: null })
    shell?.emit(
      'hardware:samples',
      channels.map((c) => reading(c, 20)),
    )
    await flushPromises()
    expect(has('hw-no-bean-role') ? text('hw-no-bean-role') : null).toBe(
      hinted
        ? 'Readings arrive, but no channel has the role BT, so the cockpit shows no bean temperature. Give the bean probe the role BT under “Channel mapping & calibration” below.'
        : null,
    )
  })

  it('while a test runs it says Connecting…, and live it offers Stop', async () => {
    const { shell } = await open({
      commands: { hardware_test: () => new Promise(() => undefined) },
    })
    expect(text('hw-live')).toContain('No data yet. Connect a device or run a test.')
    buttonNamed('Connect device').click()
    await flushPromises()
    expect(text('hw-status-text')).toBe('Connecting…')
    shell?.emit('hardware:status', { state: 'connected', connector: 'Simulated', message: null })
    await flushPromises()
    expect(has('hw-connect-btn')).toBe(false)
    $('[data-test=hw-stop]').click()
    await flushPromises()
    expect(shell?.callsOf('hardware_stop')).toHaveLength(1)
  })
})

describe('the diagnostics card', () => {
  // Whatever the system's locale, the time follows the language chosen for the page.
  it.each([
    ['en-GB', '00:54:38'],
    ['de-DE', '00:54:38'],
    ['en-US', '12:54:38 AM'],
    ['ja-JP', '0:54:38'],
  ])('in %s the last sample was at %s', async (locale, shown) => {
    const { shell } = await open({ mirror: { locale } })
    shell?.emit('hardware:diagnostics', {
      state: 'connected',
      sampleRateHz: 1,
      lastSampleMs: new Date(2026, 0, 2, 0, 54, 38).getTime(),
    })
    await flushPromises()
    const last = [...document.querySelectorAll('[data-test=hw-diag] dd')].map((dd) =>
      dd.textContent.trim().replace(/\s/g, ' '),
    )
    expect(last).toContain(shown)
  })
})

describe('fields by connection type', () => {
  // What each section of the rule draws in the pane; the rule itself is tested as a table
  const DRAWN: Record<keyof ReturnType<typeof sectionsFor>, string[]> = {
    serialPort: ['hw-port'],
    registerScan: ['hw-scan'],
    serial: ['hw-serial'],
    dialect: ['hw-dialect'],
    modbus: ['hw-modbus'],
    modbusAddress: ['hw-modbus-host', 'hw-modbus-port'],
    network: ['hw-network'],
    http: ['hw-net-token'],
    networkHost: ['hw-net-host'],
    networkPort: ['hw-net-port'],
    url: ['hw-net-url'],
    urlFallback: ['hw-net-fallback'],
    streamDialect: [],
    fileOnlyNote: ['hw-net-note'],
    scaffold: ['hw-scaffold'],
  }
  const ALL = Object.values(DRAWN).flat()

  // Between them: both cards outside Advanced, and fields nested in their sections
  it.each<ConnectorType>(['modbus_rtu', 'http_polling'])(
    'the pane of a %s profile shows what the rule gives it',
    async (connector) => {
      await open({ mirror: onProfile(connector) })
      $('[data-test=hw-advanced] .v-expansion-panel-title').click()
      await flushPromises()
      const sections = sectionsFor(connector)
      const expected = Object.entries(DRAWN).flatMap(([name, tests]) =>
        sections[name as keyof typeof DRAWN] ? tests : [],
      )
      expect(ALL.filter(has).sort()).toEqual(expected.sort())
    },
  )

  // Where the device is must be set before Connect: never folded away under Advanced.
  it.each<[ConnectorType, string[]]>([
    ['tcp_socket', ['hw-net-host', 'hw-net-port']],
    ['udp', ['hw-net-port']],
    ['modbus_tcp', ['hw-modbus-host', 'hw-modbus-port']],
    ['http_polling', ['hw-net-url']],
    ['web_socket', ['hw-net-url']],
    ['mqtt', ['hw-net-host', 'hw-net-port']],
    ['usb_serial', ['hw-port-list']],
    ['simulated', []],
  ])('a %s profile shows %j above Connect, Advanced closed', async (connector, fields) => {
    await open({ mirror: onProfile(connector) })
    const connect = $('[data-test=hw-connect-btn]')
    const inView = [...document.querySelectorAll('[data-test]')]
      .filter((el) => !el.closest('[data-test=hw-advanced]'))
      .filter((el) => el.compareDocumentPosition(connect) & Node.DOCUMENT_POSITION_FOLLOWING)
      .map((el) => el.getAttribute('data-test'))
    const wanted = ['hw-net-host', 'hw-net-port', 'hw-modbus-host', 'hw-modbus-port', 'hw-net-url']
    expect(inView.filter((test) => wanted.includes(test ?? '') || test === 'hw-port-list')).toEqual(
      fields,
    )
  })

  it('an MQTT broker is labelled as one and shows the stored address', async () => {
    const base = profile()
    await open({
      mirror: onProfile('mqtt', { network: { ...base.network, host: '10.2.3.4', port: 1883 } }),
    })
    expect(text('hw-address')).toContain('Broker')
    expect(($('[data-test=hw-net-host] input') as HTMLInputElement).value).toBe('10.2.3.4')
    expect(($('[data-test=hw-net-port] input') as HTMLInputElement).value).toBe('1883')
  })

  // A refused value says why beside its field and greys Connect, which names the field wherever
  // it sits; nothing is tried until it reads, and then the corrected value is.
  it.each<{
    connector: ConnectorType
    field: string
    typed: string
    says: string
    good: string
    sent: string
  }>([
    {
      connector: 'tcp_socket',
      field: 'hw-net-port',
      typed: '70000',
      says: 'Must be at most 65535',
      good: '1884',
      sent: '"port":1884',
    },
    {
      connector: 'tcp_socket',
      field: 'hw-net-port',
      typed: '80.5',
      says: 'Enter a whole number',
      good: '81',
      sent: '"port":81',
    },
    {
      connector: 'mqtt',
      field: 'hw-net-port',
      typed: 'abc',
      says: 'Not a number: write it like 12.5',
      good: '1885',
      sent: '"port":1885',
    },
    {
      connector: 'tcp_socket',
      field: 'hw-net-port',
      typed: '',
      says: 'Not a number: write it like 12.5',
      good: '1886',
      sent: '"port":1886',
    },
    {
      connector: 'modbus_tcp',
      field: 'hw-modbus-port',
      typed: '0',
      says: 'Must be at least 1',
      good: '5020',
      sent: '"tcpPort":5020',
    },
    {
      connector: 'tcp_socket',
      field: 'hw-read-interval',
      typed: '0',
      says: 'Must be above 0',
      good: '250',
      sent: '"readIntervalMs":250',
    },
  ])('$connector: "$typed" in $field says "$says" and greys Connect', async (c) => {
    const base = profile()
    const tested: unknown[] = []
    await open({
      mirror: onProfile(c.connector, {
        network: { ...base.network, host: '10.2.3.4', port: 1883 },
      }),
      commands: {
        hardware_test: (args) => {
          tested.push(args)
          return { ok: false, message: 'no device', samples: [] }
        },
      },
    })
    if (c.field === 'hw-read-interval') {
      $('[data-test=hw-advanced] .v-expansion-panel-title').click()
      await flushPromises()
    }
    const input = $(`[data-test=${c.field}] input`) as HTMLInputElement
    const enter = async (typed: string) => {
      input.value = typed
      input.dispatchEvent(new Event('input'))
      await flushPromises()
    }
    await enter(c.typed)
    expect($(`[data-test=${c.field}]`).textContent).toContain(c.says)
    expect(input.value).toBe(c.typed)
    const label = $(`[data-test=${c.field}] label`).textContent.trim()
    expect(text('hw-connect-refused')).toBe(`To connect, correct the refused value in: ${label}`)
    const connect = buttonNamed('Connect device')
    expect(connect.disabled).toBe(true)
    connect.click()
    await flushPromises()
    expect(tested).toEqual([])

    await enter(c.good)
    expect(has('hw-connect-refused')).toBe(false)
    expect(connect.disabled).toBe(false)
    connect.click()
    await flushPromises()
    expect(JSON.stringify(tested)).toContain(c.sent)
  })

  it('two refused fields are both named, and a field that is not of the profile greys nothing', async () => {
    await open({ mirror: onProfile('modbus_tcp') })
    $('[data-test=hw-advanced] .v-expansion-panel-title').click()
    await flushPromises()
    for (const [field, typed] of [
      ['hw-modbus-port', '99999'],
      ['hw-read-interval', '-1'],
      ['hw-scan-count', '0'],
    ]) {
      const input = $(`[data-test=${field}] input`) as HTMLInputElement
      input.value = typed
      input.dispatchEvent(new Event('input'))
    }
    await flushPromises()
    expect(text('hw-connect-refused')).toBe(
      'To connect, correct the refused value in: Port and Read interval',
    )
    expect($('[data-test=hw-scan-count]').textContent).toContain('Must be at least 1')
  })

  it('the API token is a masked field', async () => {
    await open({ mirror: onProfile('http_polling') })
    $('[data-test=hw-advanced] .v-expansion-panel-title').click()
    await flushPromises()
    expect($('[data-test=hw-net-token] input').getAttribute('type')).toBe('password')
  })

  it('a serial profile without ports says how to find one', async () => {
    await open({ mirror: onProfile('usb_serial') })
    expect(text('hw-port-none')).toBe(
      'No serial ports found. Plug the device in via USB, then press Detect.',
    )
  })
})

describe('detection notes', () => {
  it.each([
    [
      'a recognised device is named, with the button that connects it',
      [
        discoveryCandidate(
          { id: 'usb:1', displayName: 'TC4', confidence: 'probable' },
          { serialPort: '/dev/ttyUSB0', usbVid: 0x1a86 },
        ),
      ],
      'hw-detected',
      'Found TC4. The connection type and port below have been filled in for you. Press Connect device',
    ],
    [
      'an unrecognised port is offered',
      [
        discoveryCandidate(
          { id: 'usb-serial:/dev/ttyS0', displayName: 'ttyS0' },
          { serialPort: '/dev/ttyS0' },
        ),
      ],
      'hw-detected-offered',
      'Found ttyS0, but it is not known as a roasting device, so it was not connected.',
    ],
    [
      'only the simulator warns',
      [{ id: 'sim:roaster', channel: 'usb_serial', displayName: 'Sim', raw: { serialPort: null } }],
      'hw-detected-none',
      'No roasting device detected yet.',
    ],
  ])('%s', async (_, found, test, start) => {
    await open({ mirror: onProfile('usb_serial'), commands: { hardware_discover: () => found } })
    expect(has('hw-detected') || has('hw-detected-none')).toBe(false)
    $('[data-test=hw-detect]').click()
    await flushPromises()
    expect(text(test).startsWith(start)).toBe(true)
  })
})

it('Export offers the profile as a download named by its id', async () => {
  const clicked: { name: string; href: string }[] = []
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (
    this: HTMLAnchorElement,
  ) {
    clicked.push({ name: this.download, href: this.href })
  })
  vi.stubGlobal(
    'URL',
    Object.assign(URL, { createObjectURL: () => 'blob:x', revokeObjectURL: () => undefined }),
  )
  const { shell } = await open({
    mirror: onProfile('simulated', { id: 'user:17' }),
    commands: { 'plugin:download|name': () => null },
  })
  $('[data-test=hw-export]').click()
  await flushPromises()
  // The shell is told the name first: the web view would turn the colon into "_".
  expect(shell?.callsOf('plugin:download|name')).toEqual([
    { url: 'blob:x', name: 'user:17.kalvetra-hw.json' },
  ])
  expect(clicked).toEqual([{ name: 'user:17.kalvetra-hw.json', href: 'blob:x' }])
})

it('an exported file the shell could not save is said under Export, until the next export', async () => {
  vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(() => undefined)
  vi.stubGlobal(
    'URL',
    Object.assign(URL, { createObjectURL: () => 'blob:x', revokeObjectURL: () => undefined }),
  )
  const { shell } = await open({
    mirror: onProfile('simulated', { id: 'user:17' }),
    commands: { 'plugin:download|name': () => null },
  })
  shell?.emit('download:failed', {
    name: 'user:17.kalvetra-hw.json',
    error: 'No space left on device',
  })
  await flushPromises()
  expect(text('hw-export-error')).toBe(
    'user:17.kalvetra-hw.json was not saved: No space left on device',
  )
  $('[data-test=hw-export]').click()
  await flushPromises()
  expect(has('hw-export-error')).toBe(false)
})
