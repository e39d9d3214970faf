import { describe, expect, it } from 'vitest'
import type { ChannelMap, HardwareProfile } from '../bridge'
import { mapsAfterConnectionChange } from './presetMaps'
import { profile } from './testProfiles'

function map(channelId: string, metric: ChannelMap['metric']): ChannelMap {
  return {
    channelId,
    channelName: channelId,
    metric,
    calibrationOffset: 0,
    calibrationSlope: 1,
    probeType: 'k',
  }
}

const SIMULATOR = [map('bt', 'bt'), map('et', 'et'), map('gas', 'gas'), map('fan', 'airflow')]
const TC4 = [map('ch2', 'bt'), map('ch1', 'et')]

// As the catalogue has them: the simulator and a TC4 board map their channels, the CSV logger
// does not know what its columns are.
const CATALOGUE: HardwareProfile[] = [
  profile({ channels: SIMULATOR }),
  profile({ id: 'preset:tc4', connector: 'usb_serial', channels: TC4 }),
  profile({
    id: 'preset:csv',
    connector: 'usb_serial',
    serial: { ...profile().serial, dialect: 'csv_line' },
  }),
]

describe('maps after the connection type changed', () => {
  it.each([
    ['the simulator’s maps make way for the board’s', SIMULATOR, 'tc4_ascii', TC4],
    ['a CSV line has no preset maps: none are guessed', SIMULATOR, 'csv_line', []],
    ['a profile with no roles takes the preset’s', [map('ch1', null)], 'tc4_ascii', TC4],
    [
      'channels a connection test added beside a preset’s roles change nothing',
      [...SIMULATOR, map('ambient', null)],
      'tc4_ascii',
      TC4,
    ],
    [
      'the user’s own roles are kept',
      [map('ch1', 'bt'), map('ch2', 'et')],
      'tc4_ascii',
      [map('ch1', 'bt'), map('ch2', 'et')],
    ],
  ] as const)('%s', (_, channels, dialect, expected) => {
    const edited = profile({
      connector: 'usb_serial',
      serial: { ...profile().serial, dialect },
      channels: structuredClone([...channels]),
    })
    const maps = mapsAfterConnectionChange(CATALOGUE, edited)
    expect(maps).toEqual(expected)
    // A copy: editing the profile never edits the catalogue.
    if (maps.length > 0 && maps !== edited.channels)
      expect(maps[0]).not.toBe(CATALOGUE[1].channels[0])
  })
})
