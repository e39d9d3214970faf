// Every command the page calls, with its arguments and its answer: the application's commands,
// which the native router's table holds, and the shell's plugin commands. Argument keys are exactly
// the payload keys the native side reads; an optional key may also be null.
//
// A native test (tests/app/command_map_test.cpp) reads AppCommands as text and holds it against
// the router's table, names and argument keys alike. It reads one entry per command,
// `name: Command<Args, Result>`, where Args is NoArgs or an object type `{ key: Type; key?: Type }`;
// comments are skipped, and anything else in the interface fails the test.
import type {
  BackupEntry,
  CloudCoffeeProfileRow,
  CloudCuppingRow,
  CloudId,
  CloudRow,
  CoffeeProfileRow,
  CreatedLocal,
  CreateLocalScheduleInput,
  CuppingChoices,
  CuppingPageQuery,
  CuppingRow,
  DiagnosticsSnapshot,
  DatabaseHealth,
  DiscoveryCandidate,
  HardwareProfile,
  HardwareStatusResult,
  HardwareTestResult,
  LocalCoffeeProfile,
  ListPage,
  LocalCupping,
  LocalScheduleRow,
  MirrorRow,
  OutboxEvent,
  QueuedEvent,
  RegisterScanRow,
  ResetEvent,
  ResetResult,
  RoastChoices,
  RoastDetail,
  RoastJournal,
  RoastListRow,
  RoastPageQuery,
  ScheduleChoices,
  SchedulePageQuery,
  SessionSummary,
  UpdateInfo,
  UpdateOffer,
} from './records'

/** A command that takes no arguments. */
type NoArgs = undefined

interface Command<Args, Result> {
  args: Args
  result: Result
}

/** The application's commands, as the native router's table has them. */
export interface AppCommands {
  // application shell
  check_for_update: Command<NoArgs, UpdateInfo>
  /**
   * Answers once printing has finished or the dialog was cancelled; rejects with the failure's
   * text. Sizes in millimetres; `marginsMm` is top, right, bottom, left.
   */
  print_page: Command<
    { widthMm?: number | null; heightMm?: number | null; marginsMm?: number[] | null },
    null
  >
  screenshot_permission: Command<{ prompt: boolean }, boolean>
  /** `bytes`: the PNG file, integers 0 to 255. Answers the saved image's path. */
  save_chart_png: Command<{ bytes: number[] }, string>
  reveal_in_finder: Command<{ path: string }, null>
  capture_screenshot: Command<NoArgs, string>
  open_screenshots_dir: Command<NoArgs, string>

  // settings, chart analyses and backups
  settings_get: Command<{ key: string }, string | null>
  settings_set: Command<{ key: string; value: string }, null>
  settings_all: Command<NoArgs, Record<string, string>>
  chart_analysis_get: Command<{ target: string }, string | null>
  chart_analysis_save: Command<{ target: string; shapes: string }, null>
  db_backup_create: Command<{ reason: string; actor: string; note?: string | null }, BackupEntry>
  db_backups_list: Command<NoArgs, BackupEntry[]>
  db_backup_delete: Command<{ file: string }, null>
  /** Answers the number of snapshots deleted. */
  db_backups_prune: Command<{ keep: number }, number>
  db_backups_dir_path: Command<NoArgs, string>
  db_backups_reveal: Command<NoArgs, string>
  db_reset_log: Command<NoArgs, ResetEvent[]>
  db_outbox_pending: Command<NoArgs, number>
  /** Answers the snapshot taken before restoring. */
  db_backup_restore: Command<{ file: string; actor: string }, BackupEntry>
  db_reset: Command<{ actor: string; force: boolean }, ResetResult>
  /** What the check at start found; writes stay held until a restore or `db_writes_resume`. */
  db_health: Command<NoArgs, DatabaseHealth>
  db_writes_resume: Command<NoArgs, null>

  // device profiles, connectors and acquisition
  hardware_presets: Command<NoArgs, HardwareProfile[]>
  hardware_profile_validate: Command<{ json: string }, HardwareProfile>
  /** Answers the profile as indented JSON text. */
  hardware_profile_export: Command<{ profile: HardwareProfile }, string>
  hardware_test: Command<{ profile: HardwareProfile }, HardwareTestResult>
  hardware_register_scan: Command<
    { profile: HardwareProfile; space: string; start: number; count: number; seconds: number },
    RegisterScanRow[]
  >
  hardware_start: Command<{ profile: HardwareProfile; primary?: boolean | null }, null>
  hardware_stop: Command<NoArgs, null>
  hardware_stop_one: Command<{ profileId: string }, null>
  hardware_sessions: Command<NoArgs, SessionSummary[]>
  hardware_status: Command<NoArgs, HardwareStatusResult>
  hardware_diagnostics: Command<NoArgs, DiagnosticsSnapshot>
  /** Answers the path of the written bundle. */
  hardware_export_diagnostics: Command<NoArgs, string>
  hardware_discover: Command<NoArgs, DiscoveryCandidate[]>
  discovery_snapshot: Command<NoArgs, DiscoveryCandidate[]>
  connection_start_usb: Command<{ port: string }, null>
  connection_stop: Command<NoArgs, null>
  connection_active_port: Command<NoArgs, string | null>

  // inventory mirror, local inventory writes and the sync outbox
  inventory_beans_list: Command<NoArgs, MirrorRow[]>
  inventory_warehouse_locations_list: Command<NoArgs, MirrorRow[]>
  inventory_dry_inventory_list: Command<NoArgs, MirrorRow[]>
  inventory_suppliers_list: Command<NoArgs, MirrorRow[]>
  inventory_outbox_pending: Command<NoArgs, OutboxEvent[]>
  inventory_has_local_data: Command<NoArgs, boolean>
  inventory_upsert_beans: Command<{ rows: CloudRow[] }, null>
  inventory_upsert_warehouse_locations: Command<{ rows: CloudRow[] }, null>
  inventory_upsert_dry_inventory: Command<{ rows: CloudRow[] }, null>
  inventory_upsert_suppliers: Command<{ rows: CloudRow[] }, null>
  inventory_suppliers_create_local: Command<
    { supplierData: string; outboxPayload: string },
    CreatedLocal
  >
  inventory_receive_local: Command<
    { lotData: string; outboxPayload: string },
    { lot_local_uuid: string; brovika_event_uuid: string }
  >
  inventory_outbox_complete: Command<
    { eventUuid: string; cloudId?: CloudId | null; resultJson: string },
    null
  >
  inventory_outbox_fail: Command<{ eventUuid: string; error: string }, null>
  inventory_outbox_reset_attempts: Command<NoArgs, null>
  inventory_outbox_reset_one: Command<{ eventUuid: string }, null>
  inventory_outbox_discard_one: Command<{ eventUuid: string }, null>
  inventory_outbox_enqueue_generic: Command<
    { eventType: string; payloadJson: string; localUuid?: string | null },
    QueuedEvent
  >
  inventory_lot_discard_local: Command<{ lotLocalUuid: string }, null>
  inventory_lot_update_local: Command<
    { lotLocalUuid: string; patchJson: string; outboxPayload: string },
    QueuedEvent
  >
  inventory_lot_writeoff_local: Command<
    { lotLocalUuid: string; weightGrams: number; outboxPayload: string },
    QueuedEvent
  >
  inventory_lot_deplete_local: Command<{ lotLocalUuid: string; weightGrams: number }, null>
  inventory_lot_set_status_local: Command<{ lotLocalUuid: string; status?: string | null }, null>
  inventory_lot_delete_local: Command<{ lotLocalUuid: string; outboxPayload: string }, QueuedEvent>
  inventory_truncate_all: Command<NoArgs, null>
  inventory_beans_create_local: Command<{ beanData: string; outboxPayload: string }, CreatedLocal>
  inventory_beans_update_local: Command<
    { beanLocalUuid: string; patchJson: string; outboxPayload: string },
    QueuedEvent
  >

  // schedules, schedule targets, roasts and coffee profiles
  schedules_list_unsynced: Command<
    { page?: SchedulePageQuery | null },
    LocalScheduleRow[] | ListPage<LocalScheduleRow>
  >
  schedules_list_choices: Command<NoArgs, ScheduleChoices>
  schedules_create_local: Command<
    { input: CreateLocalScheduleInput; outboxPayload: string },
    { schedule: LocalScheduleRow; event_uuid: string }
  >
  schedules_mark_weighed_local: Command<
    { scheduleLocalNum: number; actualGreenKg: number },
    QueuedEvent
  >
  schedules_weigh_in_roasted_local: Command<
    {
      scheduleLocalNum: number
      roastedWeightKg: number
      agtronWhole?: number | null
      agtronGround?: number | null
    },
    QueuedEvent
  >
  schedules_cancel_release_local: Command<{ scheduleLocalNum: number }, QueuedEvent>
  schedules_mark_completed_local: Command<{ scheduleLocalNum: number }, null>
  schedules_mark_roasted_local: Command<{ scheduleLocalNum: number }, null>
  schedules_mark_active_local: Command<{ scheduleLocalNum: number }, null>
  schedules_mark_planned_local: Command<{ scheduleLocalNum: number }, null>
  schedules_find_cloud_id_by_local_uuid: Command<{ localUuid: string }, number | null>
  schedule_target_set: Command<
    { scheduleId?: number | null; scheduleLocalNum?: number | null; targetJson?: string | null },
    boolean
  >
  schedule_target_get: Command<
    { scheduleId?: number | null; scheduleLocalNum?: number | null },
    string | null
  >
  /** With `outboxPayload`: the record, its roast.complete event, batch and lot in one go. */
  roasts_insert: Command<
    {
      localUuid: string
      payloadJson: string
      outboxPayload?: string | null
      scheduleLocalNum?: number | null
      scheduleStatus?: 'completed' | 'roasted' | null
      lotLocalUuid?: string | null
      greenGrams?: number | null
    },
    null
  >
  /** Without a page the whole list, newest first; with one, that page (`ListPage`). */
  roasts_list: Command<{ page?: RoastPageQuery | null }, RoastListRow[] | ListPage<RoastListRow>>
  roasts_list_choices: Command<NoArgs, RoastChoices>
  roasts_get: Command<{ localUuid: string }, RoastDetail | null>
  roast_journal_write: Command<{ entryJson: string; start: boolean }, null>
  roast_journal_get: Command<NoArgs, RoastJournal | null>
  roast_journal_discard: Command<NoArgs, null>
  coffee_profiles_list: Command<NoArgs, CoffeeProfileRow[]>
  coffee_profiles_upsert: Command<{ rows: CloudCoffeeProfileRow[] }, null>
  coffee_profiles_create_local: Command<
    { input: LocalCoffeeProfile; outboxPayload: string },
    CreatedLocal
  >

  // cuppings
  /** Without a page every live cupping; with one, that page (`ListPage`). */
  cuppings_list: Command<{ page?: CuppingPageQuery | null }, CuppingRow[] | ListPage<CuppingRow>>
  cuppings_list_choices: Command<NoArgs, CuppingChoices>
  cuppings_upsert: Command<{ rows: CloudCuppingRow[] }, null>
  cuppings_create_local: Command<{ input: LocalCupping; outboxPayload: string }, CreatedLocal>
}

/** Commands the shell's plugins answer themselves: "plugin:<plugin>|<command>". */
export interface PluginCommands {
  'plugin:app|version': Command<NoArgs, string>
  /** Opens a web address with the system's default handler. */
  'plugin:opener|open_url': Command<{ url: string }, null>
  /** Shows a file selected in the system's file manager. */
  'plugin:opener|reveal_item_in_dir': Command<{ path: string }, null>
  'plugin:process|exit': Command<{ code: number }, null>
  'plugin:process|restart': Command<NoArgs, null>
  /** A console error or warning of the page, written to the program's log at that level. */
  'plugin:log|write': Command<{ level: 'error' | 'warn'; message: string }, null>
  /** The file name for a blob the page is about to offer as a download. */
  'plugin:download|name': Command<{ url: string; name: string }, null>
  /** The stored secret, or null. */
  'plugin:credentials|get': Command<{ name: string }, string | null>
  'plugin:credentials|set': Command<{ name: string; secret: string }, null>
  'plugin:credentials|delete': Command<{ name: string }, null>
  'plugin:credentials|clear_all': Command<NoArgs, null>
  /** The newer release on the update host, or null when this version is current. */
  'plugin:updater|check': Command<NoArgs, UpdateOffer | null>
  /** Progress arrives as "updater:download" events. */
  'plugin:updater|download_and_install': Command<{ version: string }, null>
}

export interface Commands extends AppCommands, PluginCommands {}

export type CommandName = keyof Commands
export type CommandArgs<C extends CommandName> = Commands[C]['args']
export type CommandResult<C extends CommandName> = Commands[C]['result']

/**
 * The arguments after the command name: none for a command without arguments, an optional
 * record when every argument is optional, else the record.
 */
export type CommandArgsParam<C extends CommandName> = [CommandArgs<C>] extends [NoArgs]
  ? []
  : Partial<CommandArgs<C>> extends CommandArgs<C>
    ? [args?: CommandArgs<C>]
    : [args: CommandArgs<C>]
