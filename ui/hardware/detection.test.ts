import { describe, expect, it } from 'vitest'
import type { DiscoveryCandidate } from '../bridge'
import { discoveryCandidate } from '../testing/discoveryCandidate'
import { detectedNames, isHiddenPort, portEntries } from './detection'

function serial(
  id: string,
  port: string | null,
  raw: Partial<DiscoveryCandidate['raw']> = {},
  displayName = id,
): DiscoveryCandidate {
  return discoveryCandidate({ id, displayName }, { serialPort: port, ...raw })
}

describe('hidden ports', () => {
  it.each([
    ['/dev/cu.Bluetooth-Incoming-Port', true],
    ['/dev/tty.BLUETOOTH-INCOMING-PORT', true],
    ['/dev/cu.debug-console', true],
    ['/dev/tty.wlan-debug', true],
    ['/dev/cu.AirPods.BLTH', true],
    ['/dev/cu.Headset.urt12', true],
    ['/dev/cu.Headset.URT', false],
    ['/dev/ttyUSB0', false],
    ['COM7', false],
  ])('%s hidden: %s', (port, hidden) => {
    expect(isHiddenPort(port)).toBe(hidden)
  })
})

describe('the serial port list', () => {
  it.each([
    [
      'one entry for two candidates on COM7',
      [serial('a', 'COM7'), serial('b', 'COM7')],
      '',
      [['COM7', { key: 'hardware.serialDevice' }]],
    ],
    ['a Bluetooth port is never listed', [serial('bt', '/dev/cu.Bluetooth-Incoming-Port')], '', []],
    [
      'a call-in /tty. device gives way to its /cu. twin',
      [serial('t', '/dev/tty.usbserial-1410'), serial('c', '/dev/cu.usbserial-1410')],
      '',
      [['/dev/cu.usbserial-1410', { key: 'hardware.usbSerialDevice' }]],
    ],
    [
      'titles: the product, else the maker',
      [
        serial('p', '/dev/ttyUSB0', { usbProduct: 'CP2102', usbManufacturer: 'Silicon Labs' }),
        serial('m', '/dev/ttyUSB1', { usbManufacturer: 'FTDI' }),
      ],
      '',
      [
        ['/dev/ttyUSB0', { text: 'CP2102' }],
        ['/dev/ttyUSB1', { text: 'FTDI' }],
      ],
    ],
    [
      'a configured port discovery did not report is added last',
      [serial('a', '/dev/ttyACM0', {}, 'Arduino')],
      '/dev/pts/4',
      [
        ['/dev/ttyACM0', { key: 'hardware.serialDevice' }],
        ['/dev/pts/4', { key: 'hardware.configuredPort' }],
      ],
    ],
    [
      'a configured port that is listed is not repeated',
      [serial('a', '/dev/ttyACM0')],
      '/dev/ttyACM0',
      [['/dev/ttyACM0', { key: 'hardware.serialDevice' }]],
    ],
    [
      'a candidate without a port uses its id',
      [serial('/dev/ttyS3', null)],
      '',
      [['/dev/ttyS3', { key: 'hardware.serialDevice' }]],
    ],
  ])('%s', (_, candidates, configured, expected) => {
    expect(portEntries(candidates, configured).map((e) => [e.port, e.title])).toEqual(expected)
  })

  it('other channels give no port', () => {
    expect(portEntries([{ ...serial('p', 'x'), channel: 'phidget' }], '')).toEqual([])
  })
})

it('names at most three found devices, leaving out the simulator', () => {
  const found = [
    serial('sim:roaster', null, {}, 'Simulator'),
    ...['A', 'B', 'C', 'D'].map((n) => serial(n, `/dev/tty${n}`, {}, n)),
  ]
  expect(detectedNames(found)).toBe('A, B, C')
})
