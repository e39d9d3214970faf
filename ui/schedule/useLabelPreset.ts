// The label size job cards and weigh tickets print on, and what a job card carries.
import { computed } from 'vue'
import { useSettings } from '../settings/useSettings'

export const LABEL_PRESETS = {
  thermal_4x6: { widthMm: 101.6, heightMm: 152.4 },
  thermal_4x4: { widthMm: 101.6, heightMm: 101.6 },
  avery_2x4: { widthMm: 50.8, heightMm: 101.6 },
  dymo_30252: { widthMm: 28.6, heightMm: 88.9 },
} as const

export type LabelPreset = keyof typeof LABEL_PRESETS | 'custom'

export const LABEL_PRESET_NAMES: readonly LabelPreset[] = [
  'thermal_4x6',
  'thermal_4x4',
  'avery_2x4',
  'dymo_30252',
  'custom',
]

const KEY = {
  preset: 'print.labelPreset',
  width: 'print.customWidthMm',
  height: 'print.customHeightMm',
  qr: 'print.includeQr',
  postRoastBox: 'print.includePostRoastBox',
}

/** A size worth storing: a finite number above 0. */
export function isLabelSize(value: unknown): value is number {
  return typeof value === 'number' && Number.isFinite(value) && value > 0
}

const settings = useSettings()

function size(key: string, fallback: number) {
  return computed(() => {
    const text = settings.get(key)
    const value = text === null || text.trim() === '' ? Number.NaN : Number(text)
    return isLabelSize(value) ? value : fallback
  })
}

const preset = computed<LabelPreset>(() => {
  const value = settings.get(KEY.preset)
  return (LABEL_PRESET_NAMES as readonly (string | null)[]).includes(value)
    ? (value as LabelPreset)
    : 'thermal_4x6'
})
const customWidthMm = size(KEY.width, LABEL_PRESETS.thermal_4x6.widthMm)
const customHeightMm = size(KEY.height, LABEL_PRESETS.thermal_4x6.heightMm)

const store = {
  preset,
  customWidthMm,
  customHeightMm,
  dims: computed(() =>
    preset.value === 'custom'
      ? { widthMm: customWidthMm.value, heightMm: customHeightMm.value }
      : LABEL_PRESETS[preset.value],
  ),
  includeQr: computed(() => settings.get(KEY.qr) !== 'false'),
  includePostRoastBox: computed(() => settings.get(KEY.postRoastBox) !== 'false'),
  async setPreset(name: LabelPreset): Promise<void> {
    await settings.set(KEY.preset, name)
  },
  /** Only a finite size above 0 is stored; anything else is dropped. */
  async setCustomWidth(mm: number): Promise<void> {
    if (isLabelSize(mm)) await settings.set(KEY.width, String(mm))
  },
  async setCustomHeight(mm: number): Promise<void> {
    if (isLabelSize(mm)) await settings.set(KEY.height, String(mm))
  },
  async setIncludeQr(on: boolean): Promise<void> {
    await settings.set(KEY.qr, String(on))
  },
  async setIncludePostRoastBox(on: boolean): Promise<void> {
    await settings.set(KEY.postRoastBox, String(on))
  },
}

export type LabelPresetStore = typeof store

export function useLabelPreset(): LabelPresetStore {
  return store
}
