import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { loadConnectionState } from '../cloud/connectionState'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { localDay } from '../shared/calendarDay'
import { renderBatchNumber, useBatchNumbers } from './useBatchNumbers'
import { useLabelPreset } from './useLabelPreset'
import { useRoastPlannerSettings } from './useRoastPlannerSettings'

const DAY = new Date(2026, 4, 13)

// Every table-change registration, as the realtime subscription would call it.
const tableHandlers = vi.hoisted(() => [] as [string, () => void][])
vi.mock('../cloud/useRealtime', () => ({
  useRealtime: () => ({
    onTableChanged(table: string, callback: () => void) {
      tableHandlers.push([table, callback])
      return () => undefined
    },
    onReconnect: () => () => undefined,
    onScheduleChanged: () => () => undefined,
  }),
}))

function fresh(settings: Record<string, string> = {}) {
  tableHandlers.length = 0
  localStorage.clear()
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({ settings, secrets: { 'cloud.token': 'kalvetra_t0k3n' } })
  resetStores()
  return {
    shell,
    batch: useBatchNumbers(),
    label: useLabelPreset(),
    planner: useRoastPlannerSettings(),
  }
}

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('batch numbers', () => {
  it.each([
    ['{date:YYMMDD}-{dailySeq}', '', '260513-01'],
    ['#{seq}', '', '#3142'],
    ['{prefix}{coffeeCode}{date:YYMMDD}{dailySeq}', 'FF', 'FFEG26051301'],
    ['{ prefix }-{date:YYYYMMDD}', 'R', 'R-20260513'],
    ['{date:DD.MM}/{what}', '', '2026-05-13/'],
  ])('%s with prefix "%s" previews %s', (template, prefix, expected) => {
    const { batch } = fresh({
      'batch.prefix': prefix,
      roastPlannerSettings: JSON.stringify({ batch_number_format: template }),
    })
    expect(batch.preview(DAY)).toBe(expected)
  })

  it('numbers batches with the global and the daily counter, restarting the day count', async () => {
    const { batch, shell } = fresh({
      roastPlannerSettings: JSON.stringify({ batch_number_format: '{prefix}{coffeeCode}' }),
      'batch.prefix': 'R-',
    })
    expect(await batch.nextBatchNumber({ coffeeCode: 'ETH', date: DAY })).toBe('R-ETH-01')
    expect(await batch.nextBatchNumber({ coffeeCode: 'ETH', date: DAY })).toBe('R-ETH-02')
    expect(await batch.nextBatchNumber({ coffeeCode: 'ETH', date: new Date(2026, 4, 14) })).toBe(
      'R-ETH-01',
    )
    expect(shell.settings.get('batch.seq')).toBe('3')
    expect(renderBatchNumber('#{seq}', { seq: 42 })).toBe('#42')
  })

  describe('west of UTC', () => {
    const zone = process.env.TZ
    beforeAll(() => {
      process.env.TZ = 'America/Los_Angeles'
    })
    afterAll(() => {
      process.env.TZ = zone
    })

    it('numbers a batch for the scheduled calendar day, not the day before', async () => {
      const { batch } = fresh()
      const day = localDay('2026-05-14')
      expect(day).not.toBeNull()
      expect(await batch.nextBatchNumber({ date: day ?? undefined })).toBe('260514-01')
      expect(await batch.nextBatchNumber({ date: localDay('2026-05-14') ?? undefined })).toBe(
        '260514-02',
      )
    })
  })

  it.each(['2026-02-30', '2026-13-01', '14.05.2026', '2026-5-14', ''])(
    'a day text "%s" is no day',
    (text) => {
      expect(localDay(text)).toBeNull()
    },
  )

  it('a preset saves its template; custom changes nothing; an empty template is the default', async () => {
    const { batch } = fresh()
    expect(batch.preset.value).toBe('dateCounter')
    await batch.setPreset('sequential')
    expect(batch.preset.value).toBe('sequential')
    await batch.setPreset('custom')
    expect(batch.activeTemplate.value).toBe('#{seq}')
    await batch.setCustomTemplate('')
    expect(batch.preset.value).toBe('dateCounter')
  })
})

describe('label sizes', () => {
  it.each([
    [0, undefined],
    [-4, undefined],
    [Number.NaN, undefined],
    [Number.POSITIVE_INFINITY, undefined],
    [62.5, '62.5'],
  ])('a custom width of %d stores %s', async (width, stored) => {
    const { label, shell } = fresh()
    await label.setCustomWidth(width)
    expect(shell.settings.get('print.customWidthMm')).toBe(stored)
  })

  it('reads unusable stored sizes and presets as the defaults', async () => {
    const { label } = fresh({
      'print.labelPreset': 'custom',
      'print.customWidthMm': 'abc',
      'print.customHeightMm': '0',
      'print.includeQr': 'false',
    })
    expect(label.dims.value).toEqual({ widthMm: 101.6, heightMm: 152.4 })
    expect(label.includeQr.value).toBe(false)
    expect(label.includePostRoastBox.value).toBe(true)
    await label.setPreset('avery_2x4')
    expect(label.dims.value).toEqual({ widthMm: 50.8, heightMm: 101.6 })
  })
})

describe('planner settings', () => {
  it('a change of the settings table refreshes from the cloud while connected, once per notice', async () => {
    const fetch = vi.fn<typeof globalThis.fetch>(() =>
      Promise.resolve(Response.json({ data: { roast_duration_minutes: 18 } })),
    )
    vi.stubGlobal('fetch', fetch)
    const { planner } = fresh({ 'connection.mode': 'connected', 'connection.host': 'acme.test' })
    await useSettings().loadAll()
    await loadConnectionState()
    useRoastPlannerSettings()
    expect(tableHandlers.map(([table]) => table)).toEqual(['ext_kalvetra_settings'])
    tableHandlers[0][1]()
    await vi.waitFor(() => {
      expect(planner.settings.roast_duration_minutes).toBe(18)
    })
    expect(fetch).toHaveBeenCalledTimes(1)
    vi.unstubAllGlobals()
  })

  it('offline, a change of the settings table fetches nothing', async () => {
    const fetch = vi.fn<typeof globalThis.fetch>()
    vi.stubGlobal('fetch', fetch)
    fresh({ 'connection.mode': 'offline', 'connection.host': 'acme.test' })
    await loadConnectionState()
    tableHandlers[0][1]()
    await new Promise((resolve) => setTimeout(resolve, 0))
    expect(fetch).not.toHaveBeenCalled()
    vi.unstubAllGlobals()
  })

  it('merges known members that are present, and offline marks a save for the next refresh', async () => {
    const { planner, shell } = fresh({
      roastPlannerSettings: JSON.stringify({
        number_of_roasters: null,
        cooldown_minutes: 7,
        unknown: 1,
      }),
    })
    expect(planner.settings.number_of_roasters).toBe(1)
    expect(planner.settings.cooldown_minutes).toBe(7)
    expect(planner.isLoaded.value).toBe(true)
    await planner.save({ roast_duration_minutes: 14 })
    expect(JSON.parse(shell.settings.get('roastPlannerSettings') ?? '')).toMatchObject({
      roast_duration_minutes: 14,
      cooldown_minutes: 7,
    })
    expect(shell.settings.get('roastPlannerSettings.dirty')).toBe('true')
    expect('unknown' in planner.settings).toBe(false)
  })
})
