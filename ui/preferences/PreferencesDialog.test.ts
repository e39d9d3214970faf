import { flushPromises } from '@vue/test-utils'
import type { VueWrapper } from '@vue/test-utils'
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import 'vuetify/components'
import { removeFakeShell } from '../testing/fakeShell'
import { installFakeTenant } from '../testing/fakeTenant'
import { LINKED_SECRETS, LINKED_SETTINGS } from '../testing/linkedPage'
import { $, mountWithPage, unmountAll } from '../testing/mountPage'
import PreferencesDialog from './PreferencesDialog.vue'

const openDialog = (options: Parameters<typeof mountWithPage>[1] = {}) =>
  mountWithPage(PreferencesDialog, {
    ...options,
    props: { modelValue: true, initialSection: null, ...options.props },
    shell: {
      ...(options.shell || {}),
      commands: {
        'plugin:app|version': () => '2.3.4',
        db_backups_list: () => [],
        db_reset_log: () => [],
        db_outbox_pending: () => 0,
        ...(options.shell ? options.shell.commands : {}),
      },
    },
  })

function component<W extends Pick<VueWrapper, 'attributes'>>(found: W[], test: string): W {
  const match = found.find((w) => w.attributes('data-test') === test)
  if (!match) throw new Error(`no component ${test}`)
  return match
}

function pane(): string {
  return $('.pane').dataset.pane ?? ''
}

beforeEach(() => {
  vi.spyOn(console, 'warn').mockImplementation(() => undefined)
})

afterEach(() => {
  unmountAll()
  removeFakeShell()
  vi.restoreAllMocks()
})

// A lazily loaded chunk (a pane's code, a locale's catalogue) is transformed on its first import,
// which takes seconds on a busy machine: these cases wait for it, not for a fixed second.
const CHUNK = { timeout: 20_000 }

describe('the initial section', () => {
  it.each([
    ['a section id is shown and handed back', 'units', 'units', [null]],
    ['the cloud section is one of them', 'cloud', 'cloud', [null]],
    [
      'an unknown id keeps the current section and is still handed back',
      'cloudy',
      'appearance',
      [null],
    ],
    ['no section keeps the current one and hands nothing back', null, 'appearance', undefined],
  ])('%s', async (_, initial, shown, emitted) => {
    const { wrapper } = await openDialog({ props: { initialSection: initial } })
    expect(pane()).toBe(shown)
    expect(wrapper.emitted('update:initialSection')?.[0]).toEqual(emitted)
  })

  it('the hardware section shows the hardware pane', async () => {
    await openDialog({
      props: { initialSection: 'hardware' },
      shell: { commands: { hardware_presets: () => [] } },
    })
    expect(pane()).toBe('hardware')
    // The pane's code loads with its first showing.
    const shown = await vi.waitFor(() => $('[data-test=hardware-pane]'), CHUNK)
    expect(shown.textContent).toContain('Plug and play')
  })

  it('reopened without a section, the dialog shows the section it last showed', async () => {
    const { wrapper, shell } = await openDialog()
    $('[data-section=data]').click()
    await flushPromises()
    expect(shell?.callsOf('db_backups_list')).toHaveLength(1)
    await wrapper.setProps({ modelValue: false })
    await wrapper.setProps({ modelValue: true, initialSection: '' })
    expect(pane()).toBe('data')
    await wrapper.setProps({ initialSection: 'about' })
    await flushPromises()
    expect(pane()).toBe('about')
    expect($('[data-test=about-version]').textContent).toBe('2.3.4')
  })
})

describe('the audit section', () => {
  it('loads its first page when chosen while connected, once per change of section', async () => {
    const { requests: sent } = installFakeTenant()
    const { wrapper } = await openDialog({
      mirror: LINKED_SETTINGS,
      shell: { settings: LINKED_SETTINGS, secrets: LINKED_SECRETS },
    })
    const audits = () => sent.filter((s) => s.path === '/api/bridge/audit-log')
    $('[data-section=audit]').click()
    await flushPromises()
    $('[data-section=audit]').click()
    await flushPromises()
    await wrapper.setProps({ modelValue: false })
    await wrapper.setProps({ modelValue: true })
    await flushPromises()
    expect(audits().map((s) => s.query.get('page'))).toEqual(['1'])
  })

  it('not connected, choosing it asks nothing', async () => {
    const { requests: sent } = installFakeTenant()
    await openDialog({ mirror: { 'connection.mode': 'offline' } })
    $('[data-section=audit]').click()
    await flushPromises()
    expect(sent.filter((s) => s.path === '/api/bridge/audit-log')).toEqual([])
  })
})

describe('appearance', () => {
  it('the language select stores the locale and switches every text at once', async () => {
    const { wrapper, shell } = await openDialog()
    const select = wrapper.findAllComponents({ name: 'VSelect' })[0]
    await select.setValue('pt-PT')
    await vi.waitFor(() => {
      expect(shell?.settings.get('locale')).toBe('pt-PT')
    }, CHUNK)
    await flushPromises()
    expect($('[data-section=units]').textContent.trim()).toBe('Unidades')
    expect(document.documentElement.lang).toBe('pt-PT')
    await select.setValue('pt')
    await flushPromises()
    expect(shell?.settings.get('locale')).toBe('pt-PT')
  })
})

describe('roasting', () => {
  it('a cleared threshold stores the empty text and shows the default once left', async () => {
    const { wrapper, shell } = await openDialog({
      mirror: { 'autodetect.dryEndC': '160' },
      props: { initialSection: 'roasting' },
    })
    const field = component(wrapper.findAllComponents({ name: 'VTextField' }), 'threshold-dryEndC')
    const input = () => $('[data-test=threshold-dryEndC] input') as HTMLInputElement
    expect(input().value).toBe('160')
    await field.setValue('152.5')
    await flushPromises()
    expect(shell?.settings.get('autodetect.dryEndC')).toBe('152.5')
    await field.setValue('')
    await flushPromises()
    expect(shell?.settings.get('autodetect.dryEndC')).toBe('')
    input().dispatchEvent(new FocusEvent('blur'))
    await flushPromises()
    expect(input().value).toBe('150')
  })

  // A refused text stays in its field with the reason and stores nothing; a good one is stored.
  it.each([
    { test: 'threshold-dryEndC', typed: '15O', says: 'Not a number: write it like 12.5' },
    { test: 'threshold-fcMinBtC', typed: '450', says: 'Must be at most 300' },
    { test: 'threshold-fcRorWindowSec', typed: '0', says: 'Must be above 0' },
    { test: 'planner-number_of_roasters', typed: '1.5', says: 'Enter a whole number' },
    { test: 'planner-safety_stock_percentage', typed: '120', says: 'Must be at most 100' },
    { test: 'planner-planning_horizon_days', typed: '0', says: 'Must be at least 1' },
    {
      test: 'planner-roast_duration_minutes',
      typed: '12,5',
      says: 'Not a number: write it like 12.5',
    },
  ])('$test refuses "$typed": "$says"', async (c) => {
    const { wrapper, shell } = await openDialog({ props: { initialSection: 'roasting' } })
    const before = new Map(shell?.settings)
    const field = component(wrapper.findAllComponents({ name: 'VTextField' }), c.test)
    await field.setValue(c.typed)
    const input = $(`[data-test=${c.test}] input`) as HTMLInputElement
    input.dispatchEvent(new Event('change', { bubbles: true }))
    input.dispatchEvent(new FocusEvent('blur'))
    await flushPromises()
    expect(input.value).toBe(c.typed)
    expect($(`[data-test=${c.test}]`).closest('.v-input')?.textContent).toContain(c.says)
    expect(new Map(shell?.settings)).toEqual(before)
  })

  it('a planner number is stored once left, read as the language writes it', async () => {
    const { wrapper, shell } = await openDialog({ props: { initialSection: 'roasting' } })
    const field = component(
      wrapper.findAllComponents({ name: 'VTextField' }),
      'planner-roast_duration_minutes',
    )
    await field.setValue('12.5')
    $('[data-test=planner-roast_duration_minutes] input').dispatchEvent(
      new Event('change', { bubbles: true }),
    )
    await flushPromises()
    const stored = JSON.parse(shell?.settings.get('roastPlannerSettings') ?? '{}') as {
      roast_duration_minutes?: number
    }
    expect(stored.roast_duration_minutes).toBe(12.5)
  })

  it('the sensitivity cards follow auto-start and the thresholds follow auto-detection', async () => {
    const { shell } = await openDialog({
      mirror: { 'charge.autoStartEnabled': 'false', 'charge.sensitivity': 'wild' },
      props: { initialSection: 'roasting' },
    })
    expect(document.querySelector('[data-test=charge-sensitivity]')).toBeNull()
    expect(document.querySelector('[data-test=thresholds]')).not.toBeNull()
    ;($('[data-test=charge-auto-start] input') as HTMLInputElement).click()
    ;($('[data-test=auto-detect] input') as HTMLInputElement).click()
    await flushPromises()
    expect(shell?.settings.get('charge.autoStartEnabled')).toBe('true')
    expect(shell?.settings.get('autoDetect.enabled')).toBe('false')
    expect($('[data-test=charge-sensitivity] [aria-checked=true]').dataset.value).toBe('normal')
    expect(document.querySelector('[data-test=thresholds]')).toBeNull()
  })

  it('choosing a custom batch format shows the template, and only an edit stores it', async () => {
    const { shell } = await openDialog({ props: { initialSection: 'roasting' } })
    expect(document.querySelector('[data-test=batch-template]')).toBeNull()
    $('[data-test=batch-formats] [data-value=custom]').click()
    await flushPromises()
    const template = $('[data-test=batch-template] input') as HTMLInputElement
    expect(template.value).toBe('{date:YYMMDD}-{dailySeq}')
    expect(shell?.settings.get('roastPlannerSettings')).toBeUndefined()
    template.value = 'R{seq}'
    template.dispatchEvent(new Event('change', { bubbles: true }))
    await flushPromises()
    expect(JSON.parse(shell?.settings.get('roastPlannerSettings') ?? '{}')).toMatchObject({
      batch_number_format: 'R{seq}',
    })
    expect($('[data-test=batch-preview]').textContent.trim()).toBe('R3142')
  })
})

describe('chart colours', () => {
  it('a picked colour is stored, and its reset button brings the default back', async () => {
    const { shell } = await openDialog({ props: { initialSection: 'chart' } })
    const swatch = () => $('[data-color=bt]')
    expect(swatch().querySelector('button')).toBeNull()
    const input = swatch().querySelector('input') as HTMLInputElement
    input.value = '#123456'
    input.dispatchEvent(new Event('input'))
    expect(shell?.settings.get('colors.bt')).toBeUndefined()
    input.dispatchEvent(new Event('change', { bubbles: true }))
    await flushPromises()
    expect(shell?.settings.get('colors.bt')).toBe('#123456')
    const reset = swatch().querySelector('button') as HTMLButtonElement
    expect(reset.getAttribute('aria-label')).toBe('Reset to default #ff7a45')
    reset.click()
    await flushPromises()
    expect(shell?.settings.get('colors.bt')).toBe('')
    expect(swatch().querySelector('button')).toBeNull()
  })
})
