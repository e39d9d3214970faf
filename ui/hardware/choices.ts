// The choices the hardware pane offers, in the order it offers them, with their catalogue keys.
import type { ConnectorType, Metric, ProbeType } from '../bridge'

export const CONNECTOR_CHOICES: readonly { value: ConnectorType; key: string }[] = [
  { value: 'simulated', key: 'hardware.connector.simulated' },
  { value: 'usb_serial', key: 'hardware.connector.usbSerial' },
  { value: 'modbus_rtu', key: 'hardware.connector.modbusRtu' },
  { value: 'modbus_tcp', key: 'hardware.connector.modbusTcp' },
  { value: 'tcp_socket', key: 'hardware.connector.tcpSocket' },
  { value: 'udp', key: 'hardware.connector.udp' },
  { value: 'http_polling', key: 'hardware.connector.httpPolling' },
  { value: 'web_socket', key: 'hardware.connector.websocket' },
  { value: 'mqtt', key: 'hardware.connector.mqtt' },
  { value: 'ble_gatt', key: 'hardware.connector.bleGatt' },
  { value: 'plc_gateway', key: 'hardware.connector.plcGateway' },
  { value: 'generic_vendor', key: 'hardware.connector.genericVendor' },
  { value: 'phidget', key: 'hardware.connector.phidget' },
]

export const METRICS: readonly Metric[] = [
  'bt',
  'et',
  'ibts',
  'exhaust',
  'inlet',
  'drum',
  'ambient',
  'airflow',
  'gas',
  'power',
  'pressure',
  'humidity',
  'cooling_tray',
  'vacuum',
  'burner',
  'ror',
  'custom',
]

export const PROBES: readonly ProbeType[] = ['k', 'j', 't', 'e', 'pt100', 'pt1000', 'ir', 'vendor']

export const MAKER_LABELS: Readonly<Record<string, string>> = {
  loring: 'Loring',
  probat: 'Probat',
  giesen: 'Giesen',
  diedrich: 'Diedrich',
  stronghold: 'Stronghold',
  toper: 'Toper',
  millcity: 'Mill City',
  sanfranciscan: 'San Franciscan',
  joper: 'Joper',
  brambati: 'Brambati',
  petroncini: 'Petroncini',
  neuhaus: 'Neuhaus Neotec',
  imf: 'IMF',
}

/** Which parts of the profile a connection type shows. */
export function sectionsFor(connector: ConnectorType) {
  const serial =
    connector === 'usb_serial' || connector === 'modbus_rtu' || connector === 'generic_vendor'
  const modbus =
    connector === 'modbus_tcp' || connector === 'modbus_rtu' || connector === 'plc_gateway'
  const network = ['tcp_socket', 'udp', 'http_polling', 'web_socket', 'mqtt'].includes(connector)
  const url = connector === 'http_polling' || connector === 'web_socket'
  return {
    serialPort: serial,
    serial,
    dialect: connector === 'usb_serial',
    modbus,
    registerScan: modbus,
    network,
    http: connector === 'http_polling',
    streamDialect: connector === 'tcp_socket' || connector === 'udp',
    /** The broker or socket options that only an exported file edits. */
    fileOnlyNote: connector === 'mqtt' || connector === 'web_socket',
    scaffold: connector === 'ble_gatt',
    // Where the device is, shown above Connect: what a connection cannot be made without.
    modbusAddress: connector === 'modbus_tcp',
    networkHost: connector === 'tcp_socket' || connector === 'mqtt',
    // UDP listens on every interface: its host is not used.
    networkPort: connector === 'tcp_socket' || connector === 'udp' || connector === 'mqtt',
    url,
    /** Host and port stand in for an empty URL; they stay under Advanced. */
    urlFallback: url,
  }
}

/** Whether the connection type has an address to show above Connect. */
export function hasAddress(sections: ReturnType<typeof sectionsFor>): boolean {
  return sections.modbusAddress || sections.networkHost || sections.networkPort || sections.url
}
