// The tenant's team members, cached in the settings so that operator pickers work offline. A
// member added offline waits in a small outbox of its own (not the database's sync outbox) and is
// sent once connected; editing and suspending need the live connection.
import { computed, effectScope, readonly, ref } from 'vue'
import type { EffectScope } from 'vue'
import { useSettings } from '../settings/useSettings'
import { registerStoreReset } from '../base/storeResets'
import { randomUuid } from '../shared/randomUuid'
import { isConnectionFailure, useBridgeClient } from './useBridgeClient'
import { useConnection } from './useConnection'
import { followCloud } from './followCloud'

export interface TeamMember {
  cloud_id: number | null
  brovika_event_uuid: string
  name: string
  email: string
  is_admin: boolean
  is_super_admin: boolean
  is_master: boolean
  suspended_at: string | null
  sync_status: 'synced' | 'pending' | 'error'
  sync_error?: string
}

export interface TeamOutboxItem {
  brovika_event_uuid: string
  type: 'create'
  payload: { name: string; email: string }
  attempts: number
}

export interface TeamFields {
  name: string
  email: string
}

export const TEAM_SETTING = 'team.v2'
export const TEAM_OUTBOX_SETTING = 'team.outbox.v1'
export const TEAM_PATH = '/api/bridge/team'
export const CREATE_ATTEMPT_CAP = 3

export const TEAM_TEXTS = {
  required: 'Name and email are required.',
  editOffline: 'Editing a team member requires a cloud connection.',
  removeOffline: 'Removing a team member requires a cloud connection.',
} as const

const members = ref<TeamMember[]>([])
const outbox = ref<TeamOutboxItem[]>([])
let passRunning = false
let started = false
// Detached, so that the component that first asked for the store takes nothing with it.
let scope: EffectScope | null = null
let stopRealtime: (() => void)[] = []

registerStoreReset(() => {
  scope?.stop()
  scope = null
  for (const stop of stopRealtime.splice(0)) stop()
  members.value = []
  outbox.value = []
  passRunning = false
  started = false
})

function readList<T>(key: string): T[] {
  const text = useSettings().get(key)
  if (!text) return []
  try {
    const parsed: unknown = JSON.parse(text)
    return Array.isArray(parsed) ? (parsed as T[]) : []
  } catch {
    return []
  }
}

async function writeMembers(): Promise<void> {
  await useSettings().set(TEAM_SETTING, JSON.stringify(members.value))
}

async function writeOutbox(): Promise<void> {
  await useSettings().set(TEAM_OUTBOX_SETTING, JSON.stringify(outbox.value))
}

function connected(): boolean {
  return useConnection().isConnected.value
}

/** A cloud record as the store keeps it; absent flags count false, an absent suspension none. */
export function mapCloudMember(raw: unknown): TeamMember | null {
  if (typeof raw !== 'object' || raw === null) return null
  const m = raw as Record<string, unknown>
  if (typeof m.id !== 'number') return null
  return {
    cloud_id: m.id,
    brovika_event_uuid: `cloud-${m.id}`,
    name: typeof m.name === 'string' ? m.name : '',
    email: typeof m.email === 'string' ? m.email : '',
    is_admin: m.is_admin === true,
    is_super_admin: m.is_super_admin === true,
    is_master: m.is_master === true,
    suspended_at: typeof m.suspended_at === 'string' ? m.suspended_at : null,
    sync_status: 'synced',
  }
}

function replyData(reply: unknown): unknown {
  return typeof reply === 'object' && reply !== null ? (reply as { data?: unknown }).data : null
}

function memberPath(cloudId: number): string {
  return `${TEAM_PATH}/${encodeURIComponent(String(cloudId))}`
}

function replaceMember(eventUuid: string, next: TeamMember): void {
  members.value = members.value.map((m) => (m.brovika_event_uuid === eventUuid ? next : m))
}

// A "users" notice can bring the new member in before the creation's answer: the one the
// refresh listed takes the answer and the pending entry goes, so the member is listed once.
function accepted(eventUuid: string, mapped: TeamMember): void {
  const listed = members.value.find(
    (m) => m.cloud_id === mapped.cloud_id && m.brovika_event_uuid !== eventUuid,
  )
  if (!listed) {
    replaceMember(eventUuid, { ...mapped, brovika_event_uuid: eventUuid })
    return
  }
  members.value = members.value
    .filter((m) => m.brovika_event_uuid !== eventUuid)
    .map((m) => (m === listed ? { ...mapped, brovika_event_uuid: m.brovika_event_uuid } : m))
}

async function refresh(): Promise<void> {
  if (!connected()) return
  const reply = await useBridgeClient().request(TEAM_PATH)
  if (!reply.ok) return
  const rows = replyData(reply.data)
  if (!Array.isArray(rows)) return
  const cloud = rows.map(mapCloudMember).filter((m): m is TeamMember => m !== null)
  members.value = [...cloud, ...members.value.filter((m) => m.cloud_id === null)]
  await writeMembers()
}

async function sendPending(): Promise<void> {
  if (passRunning || !connected() || outbox.value.length === 0) return
  passRunning = true
  try {
    const client = useBridgeClient()
    for (const item of [...outbox.value]) {
      if (item.attempts >= CREATE_ATTEMPT_CAP) continue
      const uuid = item.brovika_event_uuid
      // Counted before sending, so a try that never got an answer counts as well.
      outbox.value = outbox.value.map((o) =>
        o.brovika_event_uuid === uuid ? { ...o, attempts: o.attempts + 1 } : o,
      )
      const reply = await client.request(TEAM_PATH, {
        method: 'POST',
        body: JSON.stringify({ brovika_event_uuid: uuid, ...item.payload }),
      })
      if (reply.ok) {
        const mapped = mapCloudMember(replyData(reply.data))
        if (mapped) accepted(uuid, mapped)
        outbox.value = outbox.value.filter((o) => o.brovika_event_uuid !== uuid)
        continue
      }
      members.value = members.value.map((m) =>
        m.brovika_event_uuid === uuid
          ? { ...m, sync_status: 'error', sync_error: reply.error.code }
          : m,
      )
      if (isConnectionFailure(reply.error)) break
    }
  } finally {
    await writeMembers()
    await writeOutbox()
    passRunning = false
  }
}

function trimmed(fields: TeamFields): TeamFields {
  const name = fields.name.trim()
  const email = fields.email.trim()
  if (!name || !email) throw new Error(TEAM_TEXTS.required)
  return { name, email }
}

async function create(fields: TeamFields): Promise<TeamMember> {
  const payload = trimmed(fields)
  const uuid = randomUuid()
  const member: TeamMember = {
    cloud_id: null,
    brovika_event_uuid: uuid,
    ...payload,
    is_admin: true,
    is_super_admin: false,
    is_master: false,
    suspended_at: null,
    sync_status: 'pending',
  }
  members.value = [...members.value, member]
  outbox.value = [
    ...outbox.value,
    { brovika_event_uuid: uuid, type: 'create', payload, attempts: 0 },
  ]
  await writeMembers()
  await writeOutbox()
  void sendPending()
  return member
}

/**
 * Sends a member not yet accepted by the cloud again with new details, instead of queuing a
 * second creation (which would invite the same person twice). Also lifts the attempt cap.
 */
async function retry(eventUuid: string, fields: TeamFields): Promise<void> {
  const payload = trimmed(fields)
  if (!members.value.some((m) => m.brovika_event_uuid === eventUuid)) return
  members.value = members.value.map((m) => {
    if (m.brovika_event_uuid !== eventUuid) return m
    const next: TeamMember = { ...m, ...payload, sync_status: 'pending' }
    delete next.sync_error
    return next
  })
  const item: TeamOutboxItem = {
    brovika_event_uuid: eventUuid,
    type: 'create',
    payload,
    attempts: 0,
  }
  outbox.value = outbox.value.some((o) => o.brovika_event_uuid === eventUuid)
    ? outbox.value.map((o) => (o.brovika_event_uuid === eventUuid ? item : o))
    : [...outbox.value, item]
  await writeMembers()
  await writeOutbox()
  void sendPending()
}

async function update(cloudId: number, fields: TeamFields): Promise<void> {
  if (!connected()) throw new Error(TEAM_TEXTS.editOffline)
  const reply = await useBridgeClient().request(memberPath(cloudId), {
    method: 'PATCH',
    body: JSON.stringify(fields),
  })
  if (!reply.ok) throw new Error(reply.error.code)
  const mapped = mapCloudMember(replyData(reply.data))
  if (!mapped) return
  members.value = members.value.map((m) =>
    m.cloud_id === cloudId ? { ...mapped, brovika_event_uuid: m.brovika_event_uuid } : m,
  )
  await writeMembers()
}

async function suspend(cloudId: number): Promise<void> {
  if (!connected()) throw new Error(TEAM_TEXTS.removeOffline)
  const reply = await useBridgeClient().request(memberPath(cloudId), { method: 'DELETE' })
  if (!reply.ok) throw new Error(reply.error.code)
  const now = new Date().toISOString()
  members.value = members.value.map((m) =>
    m.cloud_id === cloudId ? { ...m, suspended_at: now } : m,
  )
  await writeMembers()
}

async function onConnected(): Promise<void> {
  await sendPending()
  await refresh()
}

function start(): void {
  members.value = readList<TeamMember>(TEAM_SETTING)
  outbox.value = readList<TeamOutboxItem>(TEAM_OUTBOX_SETTING)
  scope = effectScope(true)
  scope.run(() => {
    useSettings().whenReady(() => {
      if (members.value.length === 0) members.value = readList<TeamMember>(TEAM_SETTING)
      if (outbox.value.length === 0) outbox.value = readList<TeamOutboxItem>(TEAM_OUTBOX_SETTING)
    })
  })
  stopRealtime = [
    followCloud({ pull: refresh, tables: ['users'], reconnect: true, connected: onConnected }),
  ]
}

const store = {
  members: readonly(members),
  outbox: readonly(outbox),
  // A tenant that sends no suspension time means an active member.
  active: computed(() => members.value.filter((m) => m.suspended_at == null)),
  suspended: computed(() => members.value.filter((m) => m.suspended_at != null)),
  create,
  retry,
  update,
  suspend,
  refresh,
}

export type TeamStore = typeof store

export function useTeam(): TeamStore {
  if (!started) {
    started = true
    start()
  }
  return store
}
