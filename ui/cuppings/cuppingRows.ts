// The cuppings screen's rows and filters, and what the cupping detail derives from one cupping:
// its band, defect penalty, attribute values and descriptor families.
import type { CuppingRow } from '../bridge'
import { formatNumber } from '../i18n/formatting'
import { CUPPING_ATTRIBUTES } from './useCuppings'
import type { CuppingAttribute } from './useCuppings'

const DASH = '—'

// The cupping's date reads the same in every language, as it does on the cupping sheet.
const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec']

/** "5 Mar 2026" for a text that begins with a date; other texts as they are, none as a dash. */
export function cuppingDateText(date: string | null): string {
  if (!date) return DASH
  const ymd = /^(\d{4})-(\d{2})-(\d{2})/.exec(date)
  const month = ymd ? MONTHS[Number(ymd[2]) - 1] : undefined
  if (!ymd || !month) return date
  return `${Number(ymd[3])} ${month} ${ymd[1]}`
}

export function scoreText(score: number | null): string {
  return score === null ? DASH : formatNumber(score, 2)
}

export interface CuppingDisplayRow {
  id: string
  date: string
  coffee: string
  roast: string
  cupper: string
  score: string
  notes: string
}

function roastText(row: CuppingRow): string {
  if (row.roast_label_snapshot) return row.roast_label_snapshot
  if (row.roast_schedule_id !== null && row.roast_schedule_id !== 0)
    return `#${row.roast_schedule_id}`
  return DASH
}

export function toDisplayRow(row: CuppingRow): CuppingDisplayRow {
  return {
    id: row.local_uuid,
    date: cuppingDateText(row.cupping_date),
    coffee: row.coffee_name_snapshot || DASH,
    roast: roastText(row),
    cupper: row.cupper_name_snapshot || DASH,
    score: scoreText(row.total_score),
    notes: row.notes ?? '',
  }
}

export const MIN_SCORES = [null, 80, 85, 90] as const
export type MinScore = (typeof MIN_SCORES)[number]

export const DATE_RANGES = ['all', '7d', '30d', '90d'] as const
export type DateRange = (typeof DATE_RANGES)[number]

export interface CuppingFilters {
  search: string
  coffee: string | null
  cupper: string | null
  minScore: MinScore
  dateRange: DateRange
}

export function startFilters(): CuppingFilters {
  return { search: '', coffee: null, cupper: null, minScore: null, dateRange: 'all' }
}

export type Band = 'unscored' | 'outstanding' | 'excellent' | 'veryGood' | 'belowSpecialty'

export function scoreBand(total: number | null): Band {
  if (total === null) return 'unscored'
  if (total >= 90) return 'outstanding'
  if (total >= 85) return 'excellent'
  if (total >= 80) return 'veryGood'
  return 'belowSpecialty'
}

/** The band's colour as a CSS value from the current theme. */
export const BAND_COLOURS: Record<Band, string> = {
  unscored: 'rgba(var(--v-theme-on-surface), 0.4)',
  outstanding: 'rgb(var(--v-theme-primary))',
  excellent: 'rgb(var(--v-theme-success))',
  veryGood: 'rgb(var(--v-theme-info))',
  belowSpecialty: 'rgb(var(--v-theme-warning))',
}

/** Two points a tainted cup, four a faulty one; a missing count is none. */
export function defectPenalty(row: Pick<CuppingRow, 'defect_taints' | 'defect_faults'>): number {
  return 2 * (row.defect_taints ?? 0) + 4 * (row.defect_faults ?? 0)
}

/** Each attribute's label key under "cuppings.attrs"; the stored member names stay as they are. */
export const ATTRIBUTE_LABEL_KEYS: Record<CuppingAttribute, string> = {
  fragrance_aroma: 'aroma',
  flavor: 'flavor',
  aftertaste: 'aftertaste',
  acidity: 'acidity',
  body: 'body',
  balance: 'balance',
  uniformity: 'uniformity',
  clean_cup: 'cleanCup',
  sweetness: 'sweetness',
  overall: 'overall',
}

/** Each attribute with the key of its label under "cuppings.attrs". */
export const ATTRIBUTES = CUPPING_ATTRIBUTES.map(
  (member) => [member, ATTRIBUTE_LABEL_KEYS[member]] as const,
)

/** The ten scores as drawn and printed: a missing or non-finite one is 0. */
export function attributeValues(row: Pick<CuppingRow, CuppingAttribute>): number[] {
  return CUPPING_ATTRIBUTES.map((member) => {
    const value = row[member]
    return typeof value === 'number' && Number.isFinite(value) ? value : 0
  })
}

/** How much of a 6-to-10 bar a score fills, in percent. */
export function barPercent(value: number): number {
  return Math.max(0, Math.min(100, ((value - 6) / 4) * 100))
}

export type Family =
  'fruity' | 'floral' | 'sweet' | 'nutcocoa' | 'spice' | 'roasted' | 'green' | 'ferment' | 'other'

// The first family with a keyword inside the descriptor wins, so the order matters: lemongrass
// is fruity before it is green.
const FAMILIES: readonly (readonly [Family, string, readonly string[]])[] = [
  [
    'fruity',
    '#ef4444',
    [
      'fruit',
      'berry',
      'citrus',
      'lemon',
      'orange',
      'apple',
      'grape',
      'cherry',
      'peach',
      'apricot',
      'tropical',
      'mango',
      'pineapple',
      'currant',
      'plum',
      'raisin',
      'lime',
    ],
  ],
  [
    'floral',
    '#ec4899',
    ['floral', 'flower', 'jasmine', 'rose', 'bergamot', 'tea', 'hibiscus', 'lavender', 'chamomile'],
  ],
  [
    'sweet',
    '#f59e0b',
    ['sweet', 'honey', 'caramel', 'sugar', 'molasses', 'syrup', 'vanilla', 'toffee', 'brown sugar'],
  ],
  [
    'nutcocoa',
    '#a16207',
    ['nut', 'almond', 'hazelnut', 'peanut', 'cocoa', 'chocolate', 'malt', 'praline'],
  ],
  ['spice', '#d97706', ['spice', 'cinnamon', 'clove', 'pepper', 'nutmeg', 'anise', 'cardamom']],
  ['roasted', '#78716c', ['roast', 'smok', 'tobacco', 'ash', 'burnt', 'cereal', 'grain', 'bread']],
  ['green', '#16a34a', ['green', 'herb', 'grass', 'vegetal', 'peapod', 'hay', 'raw']],
  [
    'ferment',
    '#7c3aed',
    ['sour', 'ferment', 'winey', 'wine', 'boozy', 'acetic', 'vinegar', 'funky'],
  ],
]

export const OTHER_COLOUR = 'rgba(var(--v-theme-on-surface), 0.45)'

export function descriptorFamily(descriptor: string): Family {
  const text = descriptor.toLowerCase()
  for (const [family, , keywords] of FAMILIES)
    if (keywords.some((keyword) => text.includes(keyword))) return family
  return 'other'
}

export function familyColour(family: Family): string {
  return FAMILIES.find(([key]) => key === family)?.[1] ?? OTHER_COLOUR
}

/** The text elements of the stored JSON array; anything else is no descriptors. */
export function parseDescriptors(text: string | null): string[] {
  if (text === null) return []
  let parsed: unknown
  try {
    parsed = JSON.parse(text)
  } catch {
    return []
  }
  return Array.isArray(parsed)
    ? parsed.filter((item): item is string => typeof item === 'string')
    : []
}

/** The descriptors by family, the families in order of their first descriptor. */
export function wheelGroups(descriptors: readonly string[]): { family: Family; items: string[] }[] {
  const groups = new Map<Family, string[]>()
  for (const descriptor of descriptors) {
    const family = descriptorFamily(descriptor)
    const items = groups.get(family) ?? []
    groups.set(family, items)
    items.push(descriptor)
  }
  return [...groups].map(([family, items]) => ({ family, items }))
}
