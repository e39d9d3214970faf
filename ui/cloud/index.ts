export { connectionStringProblem, parseConnectionString, TOKEN_PREFIX } from './connectionString'
export type { ConnectionStringProblem, ConnectionTarget } from './connectionString'
export type { ConnectionMode } from './connectionState'
export { randomUuid } from '../shared/randomUuid'
export {
  bridgeOrigin,
  createBridgeClient,
  isConnectionFailure,
  isLoopbackHost,
  REQUEST_TIMEOUT_MS,
  useBridgeClient,
} from './useBridgeClient'
export type {
  BridgeClient,
  BridgeError,
  BridgeErrorCode,
  BridgeRequestInit,
  BridgeResult,
  BridgeTarget,
} from './useBridgeClient'
export { useConnection } from './useConnection'
export type { ConnectFailure, ConnectResult } from './useConnection'
export { useDevice } from './useDevice'
export {
  realtimeOptions,
  REALTIME_CHANNEL,
  REALTIME_KEY,
  SCHEDULE_TABLE,
  useRealtime,
} from './useRealtime'
export type { RealtimeOptions } from './useRealtime'
export { useTeam, TEAM_TEXTS } from './useTeam'
export type { TeamFields, TeamMember, TeamOutboxItem } from './useTeam'
