// The socket library (Echo over Pusher), loaded only when a connection starts.
import Echo from 'laravel-echo'
import Pusher from 'pusher-js'
import type { RealtimeOptions } from './useRealtime'

export function createEcho(options: RealtimeOptions): Echo<'reverb'> {
  return new Echo({ ...options, Pusher, withoutInterceptors: true })
}
