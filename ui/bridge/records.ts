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
  /** Why the reset log misses this erase; the data is gone all the same. */
  log_error?: string
}

/** What the database's check at start found (`db_health`). */
export interface DatabaseHealth {
  checked: boolean
  damaged: boolean
  /** SQLite's findings when the check failed. */
  findings: string | null
  /** Writing commands are refused until a snapshot is restored or the user goes on. */
  writes_held: boolean
  checked_at_ms: number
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

/**
 * The `input` of `cuppings_create_local`: every member optional, null and absent alike. The
 * integer members take whole JSON numbers only; the descriptors come as JSON text.
 */
export interface LocalCupping {
  roast_schedule_id?: number | null
  schedule_local_uuid?: string | null
  bean_id?: number | null
  cupper_user_id?: number | null
  coffee_name_snapshot?: string | null
  cupper_name_snapshot?: string | null
  roast_label_snapshot?: string | null
  cupping_date?: string | null
  brew_method?: string | null
  fragrance_aroma?: number | null
  flavor?: number | null
  aftertaste?: number | null
  acidity?: number | null
  body?: number | null
  balance?: number | null
  uniformity?: number | null
  clean_cup?: number | null
  sweetness?: number | null
  overall?: number | null
  total_score?: number | null
  defect_taints?: number | null
  defect_faults?: number | null
  notes?: string | null
  flavor_descriptors?: string | null
}

/**
 * One pulled cupping as `cuppings_upsert` reads it: no local link and no event uuid; the
 * descriptors are any JSON value, stored as its compact text.
 */
export interface CloudCuppingRow {
  id: number
  roast_schedule_id?: number | null
  bean_id?: number | null
  cupper_user_id?: number | null
  coffee_name_snapshot?: string | null
  cupper_name_snapshot?: string | null
  roast_label_snapshot?: string | null
  cupping_date?: string | null
  brew_method?: string | null
  fragrance_aroma?: number | null
  flavor?: number | null
  aftertaste?: number | null
  acidity?: number | null
  body?: number | null
  balance?: number | null
  uniformity?: number | null
  clean_cup?: number | null
  sweetness?: number | null
  overall?: number | null
  total_score?: number | null
  defect_taints?: number | null
  defect_faults?: number | null
  notes?: string | null
  flavor_descriptors?: unknown
  created_at: number
  updated_at: number
  deleted_at?: number | null
}

/** One page of a list command and how many rows pass the page's filters in all. */
export interface ListPage<T> {
  rows: T[]
  total: number
}

/** The page of the roasts list a screen asks for; a chosen name matches exactly. */
export interface RoastPageQuery {
  offset?: number
  /** 1 to 1000; 50 when left out. */
  limit?: number
  /** Looked for in the batch number and the coffee, ASCII case folded. */
  search?: string
  coffee?: string | null
  operator?: string | null
  machine?: string | null
  profile?: string | null
  /** Only the roasts of these schedule references (1000 at most), as the list shows them. */
  schedules?: number[] | null
  orderBy?: 'startedAt' | 'createdAt'
  direction?: 'desc' | 'asc'
}

/** The names the roasts screen's filters offer. */
export interface RoastChoices {
  coffee: string[]
  operator: string[]
  machine: string[]
  profile: string[]
}

/** The page of the schedules without a cloud id that the schedule screen asks for. */
export interface SchedulePageQuery {
  offset?: number
  /** 1 to 1000; 50 when left out. */
  limit?: number
  /** Looked for in the batch number and the coffee joined by a blank, case folded. */
  search?: string
  /** Completed and cancelled batches too; left out, neither. */
  showCompleted?: boolean
  /** YYYY-MM-DD, both ends within; a batch without a date is then left out. */
  dateFrom?: string | null
  dateTo?: string | null
  operator?: string | null
  machine?: string | null
  profile?: string | null
}

/** The names of the schedules without a cloud id that the schedule screen's filters offer. */
export interface ScheduleChoices {
  operator: string[]
  machine: string[]
  profile: string[]
}

/** One stored roast as `roasts_list` lists it: the copied columns, never the record. */
export interface RoastListRow {
  localUuid: string
  brovikaEventUuid: string | null
  /** The cloud schedule id, else the synced local schedule's id, else its negative number. */
  roastScheduleId: number | null
  beanName: string | null
  profileName: string | null
  machineName: string | null
  operatorName: string | null
  batchNumber: string | null
  totalSeconds: number | null
  greenWeightKg: number | null
  roastedWeightKg: number | null
  weightLossPct: number | null
  startedAt: string | null
  droppedAt: string | null
  /** Unix ms of the first insert. */
  createdAt: number
}

/** The journal of a roast under way: its entries as the page wrote them, oldest first. */
export interface RoastJournal {
  uuid: string
  entries: Record<string, unknown>[]
  /** A last entry cut short (or a damaged one and all after it) was left out. */
  torn: boolean
}

/** One stored roast with its whole record (`roasts_get`). */
export interface RoastDetail {
  localUuid: string
  brovikaEventUuid: string | null
  /** The column itself, without the list's fallbacks. */
  roastScheduleId: number | null
  /** The roast record's JSON text as stored. */
  payload: string
  totalSeconds: number | null
  greenWeightKg: number | null
  roastedWeightKg: number | null
  weightLossPct: number | null
  startedAt: string | null
  droppedAt: string | null
  createdAt: number
}

/** One live coffee profile (`coffee_profiles_list`), members in table order. */
export interface CoffeeProfileRow {
  local_uuid: string
  id: number | null
  brovika_event_uuid: string | null
  name: string
  description: string | null
  is_active: boolean
  default_green_weight: number | null
  target_charge_temperature: number | null
  target_drop_temperature: number | null
  target_development_time_seconds: number | null
  target_first_crack_time_seconds: number | null
  target_loss_percent: number | null
  target_agtron_whole: number | null
  target_agtron_ground: number | null
  /** The stored JSON texts, not parsed. */
  compatible_roaster_ids: string | null
  curve_points: string | null
  machine_settings: string | null
  sync_status: string
  created_at: number
  updated_at: number
  deleted_at: number | null
}

/** One pulled profile as `coffee_profiles_upsert` reads it; integer targets must be whole. */
export interface CloudCoffeeProfileRow {
  id: number
  brovika_event_uuid?: string | null
  name: string
  description?: string | null
  is_active?: boolean | null
  default_green_weight?: number | null
  target_charge_temperature?: number | null
  target_drop_temperature?: number | null
  target_development_time_seconds?: number | null
  target_first_crack_time_seconds?: number | null
  target_loss_percent?: number | null
  target_agtron_whole?: number | null
  target_agtron_ground?: number | null
  compatible_roaster_ids?: unknown
  curve_points?: unknown
  machine_settings?: unknown
  created_at: number
  updated_at: number
  deleted_at?: number | null
}

/** The `input` of `coffee_profiles_create_local`; the JSON members come as text. */
export interface LocalCoffeeProfile {
  name: string
  description: string | null
  is_active: boolean
  default_green_weight: number | null
  target_charge_temperature: number | null
  target_drop_temperature: number | null
  target_development_time_seconds: number | null
  target_first_crack_time_seconds: number | null
  target_loss_percent: number | null
  target_agtron_whole: number | null
  target_agtron_ground: number | null
  compatible_roaster_ids: string | null
  curve_points: string | null
  machine_settings: string | null
}

/** The page of live cuppings a screen asks for; names match the trimmed snapshots. */
export interface CuppingPageQuery {
  offset?: number
  limit?: number
  /** Looked for in the coffee, roast, cupper, date and notes as the screen shows them. */
  search?: string
  coffee?: string | null
  cupper?: string | null
  minScore?: number | null
  /** YYYY-MM-DD: cuppings dated that day or later. */
  dateFrom?: string | null
  orderBy?: 'cuppingDate' | 'totalScore'
  direction?: 'desc' | 'asc'
}

/** The names the cuppings screen's filters offer. */
export interface CuppingChoices {
  coffee: string[]
  cupper: string[]
}

/** One live cupping (`cuppings_list`), members in table order. */
export interface CuppingRow {
  local_uuid: string
  id: number | null
  brovika_event_uuid: string | null
  roast_schedule_id: number | null
  schedule_local_uuid: string | null
  bean_id: number | null
  cupper_user_id: number | null
  coffee_name_snapshot: string | null
  cupper_name_snapshot: string | null
  roast_label_snapshot: string | null
  cupping_date: string | null
  brew_method: string | null
  fragrance_aroma: number | null
  flavor: number | null
  aftertaste: number | null
  acidity: number | null
  body: number | null
  balance: number | null
  uniformity: number | null
  clean_cup: number | null
  sweetness: number | null
  overall: number | null
  total_score: number | null
  defect_taints: number | null
  defect_faults: number | null
  notes: string | null
  /** JSON text of the descriptor list, not parsed. */
  flavor_descriptors: string | null
  sync_status: string
  created_at: number
  updated_at: number
  deleted_at: number | null
}

/**
 * One batch made on this installation (`schedules_list_unsynced`, `schedules_create_local`).
 * `local_num` is negative; `id` is the cloud id once the cloud accepted the batch.
 */
export interface LocalScheduleRow {
  local_uuid: string
  local_num: number
  id: number | null
  brovika_event_uuid: string | null
  /** The lot's cloud id, or the negative `localIdHash` of a lot the cloud does not know yet. */
  dry_inventory_id: number
  bean_name_snapshot: string | null
  green_weight_kg: number
  /** YYYY-MM-DD. */
  scheduled_date: string
  /** HH:MM. */
  scheduled_time: string | null
  roaster_id: number | null
  assigned_user_id: number | null
  roast_profile_id: number | null
  roaster_name_snapshot: string | null
  operator_name_snapshot: string | null
  roast_profile_name_snapshot: string | null
  batch_number: string | null
  sync_status: string
  /** "pending" or "weighed_out". */
  weight_state: string
  actual_green_kg: number | null
  /** "planned", "active", "roasted", "completed" or "cancelled". */
  roast_status: string
  actual_roasted_kg: number | null
  /** Unix milliseconds. */
  created_at: number
}

/** The `input` of `schedules_create_local`; an absent or null optional member leaves it empty. */
export interface CreateLocalScheduleInput {
  dry_inventory_id: number
  /** The lot row whose weight is reserved; none reserves nothing. */
  dry_inventory_local_uuid?: string | null
  bean_name_snapshot?: string | null
  green_weight_kg: number
  scheduled_date: string
  scheduled_time?: string | null
  roaster_id?: number | null
  assigned_user_id?: number | null
  roast_profile_id?: number | null
  roaster_name_snapshot?: string | null
  operator_name_snapshot?: string | null
  roast_profile_name_snapshot?: string | null
  batch_number?: string | null
}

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
