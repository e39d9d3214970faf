import { afterEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { renderBatchNumber, useBatchNumbers } from './useBatchNumbers'
import { useLabelPreset } from './useLabelPreset'
import { useRoastPlannerSettings } from './useRoastPlannerSettings'

const DAY = new Date(2026, 4, 13)

function fresh(settings: Record<string, string> = {}) {
  localStorage.clear()
  for (const [key, value] of Object.entries(settings)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({ settings })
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
