// The records that commands take and answer, as the native side writes them: members in the
// order the page receives them, numbers for every integer.

/** One database snapshot (`db_backup_create`, `db_backups_list`, `db_backup_restore`). */
export interface BackupEntry {
  /** Bare file name in the backups folder; identifies the entry. */
  file: string
  /** Full path when recorded; informational only. */
  path: string
  reason: string
  actor: string
  os_user: string
  created_at_ms: number
  size_bytes: number
  schema_version: string | null
  note: string | null
}

/** One database reset, as the reset log holds it (`db_reset_log`). */
export interface ResetEvent {
  at_ms: number
  actor: string
  os_user: string
  backup_file: string
  tables_cleared: number
}

/** The answer of `db_reset`: the snapshot taken first and the number of tables cleared. */
export interface ResetResult {
  backup: BackupEntry
  tables_cleared: number
}

/** A newer release the updater found, as its check answers it ("plugin:updater|check"). */
export interface UpdateOffer {
  version: string
  currentVersion: string
  date: string
  body: string
}

/** Download progress of the updater, in the order the native side sends it ("updater:download"). */
export type DownloadEvent =
  | { event: 'Started'; contentLength: number | null }
  | { event: 'Progress'; chunkLength: number }
  | { event: 'Finished' }

/** The answer of `check_for_update`. */
export interface UpdateInfo {
  current: string
  latest: string
  updateAvailable: boolean
  url: string
  notes: string
}

export type ConnectorType =
  | 'simulated'
  | 'usb_serial'
  | 'modbus_rtu'
  | 'modbus_tcp'
  | 'tcp_socket'
  | 'udp'
  | 'http_polling'
  | 'web_socket'
  | 'mqtt'
  | 'ble_gatt'
  | 'plc_gateway'
  | 'generic_vendor'
  | 'phidget'
export type TempUnit = 'C' | 'F'
export type Verification =
  'unverified' | 'user_imported' | 'bench_tested' | 'field_verified' | 'manufacturer_confirmed'
export type Parity = 'none' | 'even' | 'odd'
export type FlowControl = 'none' | 'software' | 'hardware'
export type Dialect = 'tc4_ascii' | 'csv_line'
export type ByteOrder = 'big_endian' | 'little_endian'
export type WordOrder = 'high_first' | 'low_first'
export type RegisterSpace = 'holding' | 'input'
export type RegisterType = 'int16' | 'uint16' | 'int32' | 'uint32' | 'float32'
export type ProbeType = 'k' | 'j' | 't' | 'e' | 'pt100' | 'pt1000' | 'ir' | 'vendor'
export type Metric =
  | 'bt'
  | 'et'
  | 'ibts'
  | 'exhaust'
  | 'inlet'
  | 'drum'
  | 'ambient'
  | 'airflow'
  | 'gas'
  | 'power'
  | 'pressure'
  | 'humidity'
  | 'cooling_tray'
  | 'vacuum'
  | 'burner'
  | 'ror'
  | 'custom'

export interface RegisterMapMeta {
  verification: Verification
  controllerVersion: string
  source: string
}

export interface ReconnectPolicy {
  enabled: boolean
  baseDelayMs: number
  maxDelayMs: number
  /** 0: unlimited. */
  maxAttempts: number
}

export interface SignalConfig {
  smoothing: number
  rorWindowSeconds: number
}

export interface SerialConfig {
  port: string
  baudRate: number
  dataBits: number
  parity: Parity
  stopBits: number
  flowControl: FlowControl
  dialect: Dialect
  csvDelimiter: string
}

export interface ModbusRegister {
  channelId: string
  channelName: string
  space: RegisterSpace
  address: number
  regType: RegisterType
  scale: number
  offset: number
}

export interface ModbusConfig {
  tcpHost: string
  tcpPort: number
  slaveId: number
  byteOrder: ByteOrder
  wordOrder: WordOrder
  registers: ModbusRegister[]
}

export interface JsonFieldMap {
  channelId: string
  channelName: string
  /** Names joined by dots, [index] for array elements. */
  path: string
}

export interface NetworkConfig {
  host: string
  port: number
  tls: boolean
  /** When set, replaces host, port and tls for HTTP and WebSocket. */
  url: string
  method: string
  /** "name: value" */
  headers: string[]
  authToken: string
  clientId: string
  topic: string
  initPayload: string
  streamDialect: Dialect
  jsonMap: JsonFieldMap[]
}

export interface PhidgetChannelCfg {
  channelId: string
  /** 0: any device. */
  serialNumber: number
  /** -1: no hub port. */
  hubPort: number
  isHubPortDevice: boolean
  channel: number
  probeType: ProbeType
  dataIntervalMs: number
}

export interface PhidgetConfig {
  networkServer: string
  networkPort: number
  channels: PhidgetChannelCfg[]
}

export interface ChannelMap {
  channelId: string
  channelName: string
  /** null: samples keep the metric custom. */
  metric: Metric | null
  calibrationOffset: number
  calibrationSlope: number
  probeType: ProbeType
}

/** A device profile: how to reach one roasting machine or sensor and map its channels. */
export interface HardwareProfile {
  id: string
  name: string
  machine: string
  manufacturer: string
  model: string
  registerMap: RegisterMapMeta
  schemaVersion: number
  connector: ConnectorType
  tempUnit: TempUnit
  readIntervalMs: number
  timeoutMs: number
  reconnect: ReconnectPolicy
  signal: SignalConfig
  serial: SerialConfig
  modbus: ModbusConfig
  network: NetworkConfig
  phidget: PhidgetConfig
  channels: ChannelMap[]
  diagnosticsLogging: boolean
}

export type SampleQuality =
  'ok' | 'stale' | 'error' | 'disconnected' | 'timeout' | 'invalid' | 'degraded' | 'simulated'

/** One reading of one channel (`hardware_test`, "hardware:samples"). */
export interface TelemetrySample {
  timestamp: number
  deviceId: string
  connectorType: string
  machineProfile: string
  manufacturer: string
  model: string
  firmwareVersion: string
  protocolType: string
  channelId: string
  channelName: string
  metric: Metric
  /** null when the reading was not a finite number. */
  value: number | null
  unit: TempUnit
  rawValue: number | null
  quality: SampleQuality
  sequenceNumber: number
}

/** The answer of `hardware_test`: both texts null exactly when `ok`. */
export interface HardwareTestResult {
  ok: boolean
  error: string | null
  errorCode: string | null
  samples: TelemetrySample[]
}

/** One register watched by `hardware_register_scan`. */
export interface RegisterScanRow {
  address: number
  first: number
  last: number
  min: number
  max: number
  changed: boolean
}

/** The diagnostics of an acquisition session ("hardware:diagnostics", `hardware_status`). */
export interface DiagnosticsSnapshot {
  lastPacket: string
  lastSampleMs: number
  sampleRateHz: number
  totalSamples: number
  droppedSamples: number
  reconnects: number
  errorCount: number
  lastError: string | null
  state: string
}

/** A session's state as it changes ("hardware:status"). */
export interface HardwareStatus {
  state: string
  connector: string
  message: string | null
}

/** A session's failure ("hardware:error"): its kind and the device's own text. */
export interface HardwareErrorEvent {
  kind: string
  detail: string
}

/** One reading of the USB-serial TC4 driver ("roast:sample"); null for a value that was no number. */
export interface LiveSampleEvent {
  timestampMs: number
  elapsedSeconds: number | null
  btC: number | null
  etC: number | null
  rorCPerMin: number | null
  gasPct: number | null
  fanPct: number | null
  drumRpm: number | null
  inletC: number | null
  stackC: number | null
  damperPct: number | null
  state: number
}

/** The USB-serial TC4 driver's link as it changes ("roast:connection"). */
export interface LiveConnectionEvent {
  kind: 'connecting' | 'connected' | 'disconnected' | 'error'
  /** The serial port. */
  host: string
  message: string | null
}

/** One tick of the primary session ("roast:tick"). */
export interface RoastTick {
  timestampMs: number
  elapsedSeconds: number
  btC: number | null
  etC: number | null
  inletC: number | null
  stackC: number | null
  drumC: number | null
  airC: number | null
  rorCPerMin: number
  gasPct: number | null
  fanPct: number | null
  drumRpm: number | null
  quality: SampleQuality
}

export type DiscoveryChannel = 'usb_serial' | 'usb_hid' | 'ble' | 'modbus_tcp' | 'phidget'

export interface DiscoveryRawInfo {
  serialPort: string | null
  usbVid: number | null
  usbPid: number | null
  usbManufacturer: string | null
  usbProduct: string | null
  usbSerialNumber: string | null
  bleName: string | null
  bleAddress: string | null
  tcpHost: string | null
  tcpPort: number | null
  phidgetDeviceId: number | null
  phidgetSerial: number | null
}

/** A device discovery found and the page could connect to. */
export interface DiscoveryCandidate {
  id: string
  channel: DiscoveryChannel
  confidence: 'known' | 'probable' | 'unknown'
  displayName: string
  fingerprintId: string | null
  raw: DiscoveryRawInfo
  suggestedProtocol: string | null
}

/** A cloud row id: a number or a text, kept as the cloud sent it. */
export type CloudId = number | string

/** One live row of a mirror table (beans, suppliers, warehouse locations, lots). */
export interface MirrorRow {
  local_uuid: string
  /** Null until the cloud has accepted a row created here. */
  id: CloudId | null
  /** The record's data object as JSON text. */
  data: string
  sync_status: 'synced' | 'pending_push' | 'local_only'
  created_at: number
  updated_at: number
  deleted_at: number | null
}

/** One row of the sync outbox, as `inventory_outbox_pending` lists it. */
export interface OutboxEvent {
  event_uuid: string
  event_type: string
  /** The body to send, as JSON text. */
  payload: string
  local_uuid: string | null
  created_at: number
  /** Failed sends so far. */
  attempts: number
  last_error: string | null
  completed_at: number | null
  result: string | null
}

/** One row fetched from the cloud, as the mirror upserts take it. */
export interface CloudRow {
  id: CloudId
  /** The record's data object as JSON text. */
  data: string
  created_at: number
  updated_at: number
  deleted_at?: number | null
}

// Records whose owners are still to come. Named here so that every command has its types;
// their members arrive with their owners.
type Unspecified = Record<string, unknown>
export type LocalScheduleRow = Unspecified
export type CreateLocalScheduleInput = Unspecified
export type RoastListRow = Unspecified
export type RoastDetail = Unspecified
export type CoffeeProfileRow = Unspecified
export type CloudCoffeeProfileRow = Unspecified
export type LocalCoffeeProfile = Unspecified
export type CuppingRow = Unspecified
export type CloudCuppingRow = Unspecified
export type LocalCupping = Unspecified

/** The answer of `hardware_status`. */
export interface HardwareStatusResult {
  /** Whether a primary session is registered. */
  active: boolean
  connector: string | null
  profileId: string | null
  diagnostics: DiagnosticsSnapshot
}

/** One running acquisition session (`hardware_sessions`). */
export interface SessionSummary {
  profileId: string
  connector: string
  primary: boolean
}

/** The answer of commands that queue one event for the cloud. */
export interface QueuedEvent {
  brovika_event_uuid: string
}

/** The answer of commands that create a local row and queue its event. */
export interface CreatedLocal {
  local_uuid: string
  brovika_event_uuid: string
}
