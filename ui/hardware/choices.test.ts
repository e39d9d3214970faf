import { describe, expect, it } from 'vitest'
import type { ConnectorType } from '../bridge'
import { sectionsFor } from './choices'

type Section = keyof ReturnType<typeof sectionsFor>

describe('the sections each connection type shows', () => {
  it.each<[ConnectorType, Section[]]>([
    ['simulated', []],
    ['usb_serial', ['serialPort', 'serial', 'dialect']],
    ['modbus_rtu', ['serialPort', 'serial', 'modbus', 'registerScan']],
    ['modbus_tcp', ['modbus', 'modbusAddress', 'registerScan']],
    ['tcp_socket', ['network', 'streamDialect', 'networkHost', 'networkPort']],
    ['udp', ['network', 'streamDialect', 'networkPort']],
    ['http_polling', ['network', 'http', 'url', 'urlFallback']],
    ['web_socket', ['network', 'fileOnlyNote', 'url', 'urlFallback']],
    ['mqtt', ['network', 'fileOnlyNote', 'networkHost', 'networkPort']],
    ['ble_gatt', ['scaffold']],
    ['plc_gateway', ['modbus', 'registerScan']],
    ['generic_vendor', ['serialPort', 'serial']],
    ['phidget', []],
  ])('%s', (connector, shown) => {
    const sections = sectionsFor(connector)
    const on = (Object.keys(sections) as Section[]).filter((name) => sections[name])
    expect(on.sort()).toEqual([...shown].sort())
  })
})
