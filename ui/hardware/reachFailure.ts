// A failed connection told as what was tried and why it failed, instead of the connector's own
// "[code] address: system text".
import type { ConnectorType, HardwareProfile } from '../bridge'

/** The address a connection type opens, as the profile stood when it was tried. */
export interface TriedAddress {
  connector: ConnectorType
  host: string
  port: number
}

export type ReachFailureKind =
  'refused' | 'timeout' | 'unreachable' | 'badHost' | 'portInUse' | 'other'

export interface ReachFailure {
  kind: ReachFailureKind
  /** host:port as the connector formed it */
  address: string
  port: number
  /** the system's own text, for a failure without a sentence of its own */
  detail: string
}

export function triedAddress(profile: HardwareProfile): TriedAddress | null {
  const { connector, network, modbus } = profile
  switch (connector) {
    case 'tcp_socket':
    case 'mqtt':
      return { connector, host: network.host, port: network.port }
    case 'udp':
      // bound on every interface; the host is not used
      return { connector, host: '0.0.0.0', port: network.port }
    case 'modbus_tcp':
      return { connector, host: modbus.tcpHost, port: modbus.tcpPort }
    default:
      return null
  }
}

const DISPLAY_FORM = /^\[([a-z_]+)\] ([\s\S]*)$/

function kindOf(code: string, detail: string): ReachFailureKind {
  if (code === 'busy_port') return 'portInUse'
  if (code === 'modbus_timeout' || /timed out/i.test(detail)) return 'timeout'
  if (/refused/i.test(detail)) return 'refused'
  if (/unreachable/i.test(detail)) return 'unreachable'
  return 'other'
}

/** The failure of reaching the tried address, or null when the error is about something else. */
export function reachFailure(
  tried: TriedAddress | undefined,
  error: string | null,
): ReachFailure | null {
  if (!tried || !error) return null
  const form = DISPLAY_FORM.exec(error)
  if (!form) return null
  const [, code, message] = form
  const address = `${tried.host}:${tried.port}`
  const at = (kind: ReachFailureKind, detail: string): ReachFailure => ({
    kind,
    address,
    port: tried.port,
    detail,
  })
  if (code === 'config' && message === `bad host ${address}`) return at('badHost', '')
  // The broker is reached only on the first read, and its client words the failure itself.
  const prefix = tried.connector === 'mqtt' ? 'mqtt: ' : `${address}: `
  if (!message.startsWith(prefix)) return null
  const detail = message.slice(prefix.length)
  return at(kindOf(code, detail), detail)
}
