import { flushPromises } from '@vue/test-utils'
import { afterEach, describe, expect, it } from 'vitest'
import 'vuetify/components'
import type { TeamMember, TeamOutboxItem } from '../cloud'
import { removeFakeShell } from '../testing/fakeShell'
import { installFakeTenant } from '../testing/fakeTenant'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import TeamSection from './TeamSection.vue'

function member(extra: Partial<TeamMember>): TeamMember {
  return {
    cloud_id: null,
    brovika_event_uuid: 'e-1',
    name: 'Ana',
    email: 'ana@acme.test',
    is_admin: true,
    is_super_admin: false,
    is_master: false,
    suspended_at: null,
    sync_status: 'synced',
    ...extra,
  }
}

async function open(connected: boolean, members: TeamMember[] = []) {
  const settings: Record<string, string> = connected
    ? { ...LINKED_SETTINGS }
    : { 'connection.mode': 'offline' }
  settings['team.v2'] = JSON.stringify(members)
  const page = await mountWithPage(TeamSection, {
    mirror: settings,
    shell: { settings, secrets: connected ? LINKED_SECRETS : {} },
  })
  const read = <T>(key: string) => JSON.parse(page.shell?.settings.get(key) ?? '[]') as T[]
  return {
    ...page,
    members: () => read<TeamMember>('team.v2'),
    outbox: () => read<TeamOutboxItem>('team.outbox.v1'),
  }
}

function input(test: string): HTMLInputElement {
  return $(`[data-test=${test}] input`) as HTMLInputElement
}

async function type(test: string, text: string): Promise<void> {
  input(test).value = text
  input(test).dispatchEvent(new Event('input'))
  await flushPromises()
}

async function click(selector: string): Promise<void> {
  $(selector).click()
  await flushPromises()
}

function row(email: string) {
  const found = $(`[data-test=team-list] [data-member="${email}"]`)
  return {
    chip: found.querySelector('[data-test=team-chip]')?.textContent.trim() ?? null,
    mark: found.querySelector<HTMLElement>('[data-test=team-mark]'),
  }
}

afterEach(() => {
  unmountAll()
  removeFakeShell()
})

describe('the team list', () => {
  it('a member added offline is listed at once with the pending mark', async () => {
    installFakeTenant()
    const page = await open(false)
    expect($('[data-test=team-empty]').textContent).toContain('No team members yet')
    await click('[data-test=team-add]')
    expect(document.activeElement).toBe(input('team-name'))
    expect(input('team-email').type).toBe('email')
    await type('team-name', ' Ben ')
    await type('team-email', 'ben@acme.test')
    await click('[data-test=team-save]')
    const { mark } = row('ben@acme.test')
    expect(mark?.textContent).toBe('·')
    expect(mark?.getAttribute('aria-label')).toBe(
      'Pending sync — will be invited when you reconnect.',
    )
    expect(page.members().map((m) => m.name)).toEqual(['Ben'])
  })

  it.each([
    ['the error code', 'server_error', 'server_error'],
    ['the fallback text', undefined, 'Sync failed. Check the email and try again.'],
  ])('a failed creation is marked "!" with %s', async (_, code, text) => {
    await open(false, [member({ sync_status: 'error', sync_error: code })])
    const { mark } = row('ana@acme.test')
    expect(mark?.textContent).toBe('!')
    expect(mark?.getAttribute('aria-label')).toBe(text)
  })

  it.each([
    [{ is_master: true, is_super_admin: true }, 'Master'],
    [{ is_super_admin: true }, 'Super'],
    [{}, null],
  ])('flags %o show the chip %s', async (flags, chip) => {
    await open(false, [member({ cloud_id: 1, ...flags })])
    expect(row('ana@acme.test')).toMatchObject({ chip, mark: null })
  })

  it('suspended members are listed apart, name and e-mail only', async () => {
    await open(false, [
      member({ cloud_id: 1 }),
      member({
        cloud_id: 2,
        brovika_event_uuid: 'e-2',
        name: 'Cai',
        email: 'cai@x',
        suspended_at: '2026-01-01T00:00:00Z',
      }),
    ])
    expect($('[data-test=team-suspended]').textContent).toContain('Cai')
    expect($('[data-test=team-suspended]').textContent).toContain('cai@x')
    expect(document.querySelector('[data-test=team-list] [data-member="cai@x"]')).toBeNull()
  })
})

describe('the team form', () => {
  it('offline, an edit of a cloud member is refused in the form, cleared on reopening', async () => {
    const { requests: sent } = installFakeTenant()
    await open(false, [member({ cloud_id: 5 })])
    await click('[data-member="ana@acme.test"]')
    await type('team-name', 'Ana Maria')
    await click('[data-test=team-save]')
    expect($('[data-test=team-failure]').textContent).toContain(
      'Editing a team member requires a cloud connection.',
    )
    expect(document.querySelector('[data-test=team-form]')).not.toBeNull()

    await click('[data-test=team-back]')
    await click('[data-member="ana@acme.test"]')
    expect(document.querySelector('[data-test=team-failure]')).toBeNull()
    expect(sent).toEqual([])
  })

  it('connected, saving a cloud member sends its edit and suspend sends the suspension', async () => {
    const tenant = installFakeTenant()
    tenant.lists.team = [{ id: 5, name: 'Ana', email: 'ana@acme.test' }]
    tenant.on('PATCH', '/api/bridge/team/5', ({ body }) => ({
      status: 200,
      json: { data: { id: 5, ...(body as object) } },
    }))
    const sent = tenant.requests
    const page = await open(true)
    await click('[data-member="ana@acme.test"]')
    await type('team-name', ' Ana Maria ')
    await type('team-email', 'am@acme.test ')
    await click('[data-test=team-save]')
    expect(document.querySelector('[data-test=team-form]')).toBeNull()
    expect(row('am@acme.test').chip).toBeNull()

    await click('[data-member="am@acme.test"]')
    await click('[data-test=team-suspend]')
    expect($('[data-test=team-suspended]').textContent).toContain('Ana Maria')
    expect(sent.slice(1).map((s) => [s.method, s.path, s.body])).toEqual([
      ['PATCH', '/api/bridge/team/5', { name: 'Ana Maria', email: 'am@acme.test' }],
      ['DELETE', '/api/bridge/team/5', undefined],
    ])
    expect(page.members()[0].suspended_at).not.toBeNull()
  })

  it('a pending member saved twice stays one member with one queued item', async () => {
    installFakeTenant()
    const page = await open(false)
    await click('[data-test=team-add]')
    await type('team-name', 'Ben')
    await type('team-email', 'ben@x')
    await click('[data-test=team-save]')
    for (const email of ['ben@acme.test', 'benjamin@acme.test']) {
      await click('[data-test=team-list] .v-list-item')
      expect(document.querySelector('[data-test=team-suspend]')).toBeNull()
      await type('team-email', email)
      await click('[data-test=team-save]')
    }
    expect(page.members()).toEqual([
      expect.objectContaining({ email: 'benjamin@acme.test', sync_status: 'pending' }),
    ])
    expect(page.outbox()).toEqual([
      expect.objectContaining({ payload: { name: 'Ben', email: 'benjamin@acme.test' } }),
    ])
  })

  it('"Save" waits for both fields', async () => {
    await open(false)
    await click('[data-test=team-add]')
    const save = $('[data-test=team-save]') as HTMLButtonElement
    await type('team-name', 'Ben')
    expect(save.disabled).toBe(true)
    await type('team-email', '  ')
    expect(save.disabled).toBe(true)
    await type('team-email', 'b@x')
    expect(save.disabled).toBe(false)
  })
})
