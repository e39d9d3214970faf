import { afterEach, describe, expect, it } from 'vitest'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { useAutoDetect } from './useAutoDetect'
import { useChargeAutoStartSettings } from './useChargeAutoStart'
import { useChartColors } from '../charts/useChartColors'
import { useRorSettings } from '../charts/useRorSettings'

function fresh(mirror: Record<string, string> = {}, database: Record<string, string> = mirror) {
  localStorage.clear()
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const shell = installFakeShell({ settings: database })
  resetStores()
  return {
    shell,
    settings: useSettings(),
    ror: useRorSettings(),
    colors: useChartColors(),
    autoDetect: useAutoDetect(),
    charge: useChargeAutoStartSettings(),
  }
}

afterEach(() => {
  removeFakeShell()
})

describe('rate-of-rise smoothing', () => {
  it.each([
    [2, '3'],
    [31, '30'],
    [12.4, '12'],
    [null, ''],
  ])('a span override of %s is stored as "%s"', async (span, stored) => {
    const { ror, shell } = fresh()
    await ror.setSpanOverride(span)
    expect(shell.settings.get('ror.spanOverride')).toBe(stored)
  })

  it('a preset clears the override; an override off the preset counts as custom', async () => {
    const { ror, shell } = fresh({
      'ror.preset': 'fast',
      'ror.spanOverride': '20',
      'ror.smoothCurves': 'yes',
    })
    expect(ror.preset.value).toBe('balanced')
    expect(ror.deltaSpanSeconds.value).toBe(20)
    expect(ror.spanIsCustom.value).toBe(true)
    expect(ror.optimalPostRoast.value).toBe(true)
    expect(ror.smoothCurves.value).toBe(false)
    await ror.setPreset('smooth')
    expect(shell.settings.get('ror.spanOverride')).toBe('')
    expect(ror.deltaSpanSeconds.value).toBe(30)
    expect(ror.smoothWindow.value).toBe(11)
    expect(ror.spanIsCustom.value).toBe(false)
  })
})

describe('chart colours', () => {
  it('take a stored "#" colour, else the default, and count as custom only when they differ', async () => {
    const { colors } = fresh({
      'colors.bt': 'red',
      'colors.et': '#5eead4',
      'colors.drop': '#000000',
    })
    expect(colors.colors.value.bt).toBe('#ff7a45')
    expect(colors.isCustom('bt')).toBe(false)
    expect(colors.isCustom('et')).toBe(false)
    expect(colors.colors.value.drop).toBe('#000000')
    expect(colors.isCustom('drop')).toBe(true)
    await colors.resetColor('drop')
    expect(colors.colors.value.drop).toBe('#ff4d5e')
  })
})

describe('detection settings', () => {
  it('auto-detection takes the database value once loaded, unless the user has switched already', async () => {
    const { autoDetect, settings } = fresh({}, { 'autoDetect.enabled': 'false' })
    expect(autoDetect.enabled.value).toBe(true)
    await settings.loadAll()
    expect(autoDetect.enabled.value).toBe(false)

    const second = fresh({}, { 'autoDetect.enabled': 'false' })
    await second.autoDetect.setEnabled(true)
    await second.settings.loadAll()
    expect(second.autoDetect.enabled.value).toBe(true)
  })

  it('thresholds fall back when missing, empty or not finite; sensitivity when unknown', () => {
    const { autoDetect, charge } = fresh({
      'autodetect.dryEndC': '',
      'autodetect.fcMinBtC': '190.5',
      'autodetect.fcRorDropC': 'Infinity',
      'charge.sensitivity': 'Aggressive',
      'charge.autoStartEnabled': 'no',
    })
    expect(autoDetect.thresholds.value).toEqual({
      dryEndC: 150,
      fcMinBtC: 190.5,
      fcRorWindowSec: 30,
      fcRorDropC: 1,
    })
    expect(charge.sensitivity.value).toBe('normal')
    expect(charge.autoStartEnabled.value).toBe(true)
  })
})
