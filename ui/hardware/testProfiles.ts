// Device profiles for tests, complete as the native side answers them.
import type { HardwareProfile } from '../bridge'

export function profile(overrides: Partial<HardwareProfile> = {}): HardwareProfile {
  return {
    id: 'default',
    name: 'Simulator',
    machine: 'Built-in simulator',
    manufacturer: '',
    model: '',
    registerMap: { verification: 'unverified', controllerVersion: '', source: '' },
    schemaVersion: 1,
    connector: 'simulated',
    tempUnit: 'C',
    readIntervalMs: 1000,
    timeoutMs: 1500,
    reconnect: { enabled: true, baseDelayMs: 1000, maxDelayMs: 15000, maxAttempts: 0 },
    signal: { smoothing: 0, rorWindowSeconds: 15 },
    serial: {
      port: '',
      baudRate: 115200,
      dataBits: 8,
      parity: 'none',
      stopBits: 1,
      flowControl: 'none',
      dialect: 'tc4_ascii',
      csvDelimiter: ',',
    },
    modbus: {
      tcpHost: '127.0.0.1',
      tcpPort: 502,
      slaveId: 1,
      byteOrder: 'big_endian',
      wordOrder: 'high_first',
      registers: [],
    },
    network: {
      host: '127.0.0.1',
      port: 8080,
      tls: false,
      url: '',
      method: 'GET',
      headers: [],
      authToken: '',
      clientId: 'kalvetra-brovika',
      topic: '',
      initPayload: '',
      streamDialect: 'csv_line',
      jsonMap: [],
    },
    phidget: { networkServer: '', networkPort: 0, channels: [] },
    channels: [],
    diagnosticsLogging: false,
    ...overrides,
  }
}

/** The catalogue as the tests' native side answers it. */
export const PRESETS: HardwareProfile[] = [
  profile(),
  profile({ id: 'preset:tc4', name: 'TC4 board', connector: 'usb_serial' }),
  profile({
    id: 'preset:probat_p05',
    name: 'Probat P05',
    manufacturer: 'probat',
    connector: 'modbus_tcp',
  }),
  profile({ id: 'preset:phidget', name: 'Phidget box', connector: 'phidget' }),
]
