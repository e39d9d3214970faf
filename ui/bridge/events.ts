// Every native event the page hears, with its payload as the native side writes it.
import type {
  DiagnosticsSnapshot,
  DiscoveryCandidate,
  DownloadEvent,
  HardwareErrorEvent,
  HardwareStatus,
  LiveConnectionEvent,
  LiveSampleEvent,
  RoastTick,
  TelemetrySample,
} from './records'

export interface Events {
  // the window's menu; a text payload, empty when the item carries none
  'menu:check-updates': string
  /** The section to open on, or empty for the dialog's own choice. */
  'menu:open-preferences': string
  /** A navigation destination. */
  'menu:navigate': string
  'menu:capture-chart': string
  /** The saved file's path. */
  'screenshot:saved': string
  /** The failure's text. */
  'screenshot:error': string
  /** A file the page offered was not saved. */
  'download:failed': { name: string; error: string }

  // the updater plugin
  'updater:download': DownloadEvent

  // acquisition sessions
  'hardware:samples': TelemetrySample[]
  'hardware:status': HardwareStatus
  'hardware:diagnostics': DiagnosticsSnapshot
  'hardware:error': HardwareErrorEvent
  /** Only the primary session's. */
  'roast:tick': RoastTick

  // the USB-serial TC4 driver
  'roast:sample': LiveSampleEvent
  'roast:connection': LiveConnectionEvent

  // the discovery scan
  'discovery:device-found': DiscoveryCandidate
  'discovery:device-lost': DiscoveryCandidate
}

export type EventName = keyof Events
