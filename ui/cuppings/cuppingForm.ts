// The cupping form's values: where they start, the roasts it offers and the defect counts it takes.
import { isoDay } from '../shared/calendarDay'
import type { RoastListItem } from '../roasts/useRoasts'
import { ATTRIBUTE_LABEL_KEYS } from './cuppingRows'
import { CUPPING_ATTRIBUTES } from './useCuppings'
import type { CuppingAttribute } from './useCuppings'

const DASH = '—'

export interface CuppingForm extends Record<CuppingAttribute, number | null> {
  roast_schedule_id: number | null
  coffee_name_snapshot: string | null
  roast_label_snapshot: string | null
  cupping_date: string
  brew_method: string | null
  /** Null while the field is empty; saved as 0. */
  defect_taints: number | null
  defect_faults: number | null
  notes: string
}

/** The slider labels' keys under "cuppings.attrs": the form names the first in full, as the sheet does. */
export const FORM_LABEL_KEYS: Record<CuppingAttribute, string> = {
  ...ATTRIBUTE_LABEL_KEYS,
  fragrance_aroma: 'fragranceAroma',
}

/** The brew methods as stored, with their names' keys under "cuppings.create.brewMethods". */
export const BREW_METHODS = [
  { value: 'cupping_bowl', key: 'cuppingBowl' },
  { value: 'v60', key: 'v60' },
  { value: 'aeropress', key: 'aeropress' },
  { value: 'espresso', key: 'espresso' },
  { value: 'french_press', key: 'frenchPress' },
] as const

const PERFECT = new Set<CuppingAttribute>(['uniformity', 'clean_cup', 'sweetness'])

/** A fresh form: dated today in the local calendar, as the date field writes its days. */
export function startValues(now = new Date()): CuppingForm {
  const scores = Object.fromEntries(
    CUPPING_ATTRIBUTES.map((key) => [key, PERFECT.has(key) ? 10 : 7.5]),
  ) as Record<CuppingAttribute, number>
  return {
    roast_schedule_id: null,
    coffee_name_snapshot: null,
    roast_label_snapshot: null,
    cupping_date: isoDay(now),
    brew_method: null,
    ...scores,
    defect_taints: 0,
    defect_faults: 0,
    notes: '',
  }
}

/**
 * The cloud knows a roast by its schedule's cloud id alone: a local batch's negative number, or
 * the number of a roast without schedule, would name some other batch there, so those go as none.
 */
export function cloudScheduleId(num: number): number | null {
  return num > 0 ? num : null
}

/** A defect count is a whole number of cups from 0; an empty field counts 0. */
export function defectValid(count: number | null): boolean {
  return count === null || (Number.isInteger(count) && count >= 0)
}

export interface RoastChoice {
  value: number
  title: string
  coffee: string | null
  label: string | null
}

function given(text: string | undefined): string | null {
  return text && text !== DASH ? text : null
}

/** The picker's roasts: the newest 100 of the roasts list; `unnamed` stands for a missing coffee. */
export function roastChoices(roasts: readonly RoastListItem[], unnamed: string): RoastChoice[] {
  return roasts.slice(0, 100).map((item) => {
    const coffee = given(item.green)
    const batch = given(item.batchNumber)
    const date = given(item.date)
    const operator = given(item.operator)
    const parts = [coffee ?? unnamed, batch ? `· ${batch}` : `· #${String(item.num)}`]
    if (date) parts.push(`· ${date}`)
    if (operator) parts.push(`· ${operator}`)
    return { value: item.num, title: parts.join(' '), coffee, label: batch ?? coffee }
  })
}
