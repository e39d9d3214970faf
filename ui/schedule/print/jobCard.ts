// What a job card shows for a batch, and the QR code of its label drawn in the page: no image
// service is asked, so it prints offline too.
import { correction, generate, mode } from 'lean-qr'
import { formatKgText, formatNumber, formatPercent } from '../../i18n/formatting'
import { targetGreenKg } from '../scheduleActions'
import { roastLossPct } from '../../shared/roastOutcome'
import { longDate } from '../scheduleRules'
import { scheduleLifecycle } from '../useSchedule'
import type { ScheduleItem } from '../useSchedule'
import type { LotPlace } from './lotPlace'

const DASH = '—'
const BASE_WIDTH_MM = 101.6

export interface JobCardContent {
  label: string
  coffee: string
  weight: string
  profile: string
  machine: string
  operator: string
  lotNumber: string
  location: string
  date: string
  time: string
  roasted: boolean
  roastedWeight: string
  roastLoss: string
}

/** How much the card's contents scale with the label's width. */
export function jobCardScale(widthMm: number): number {
  return Math.min(1.4, Math.max(0.55, widthMm / BASE_WIDTH_MM))
}

export function isRoastedRow(row: ScheduleItem): boolean {
  const lifecycle = scheduleLifecycle(row)
  return row.actualRoastedKg != null || lifecycle === 'roasted' || lifecycle === 'complete'
}

/** A batch without a number is labelled by its schedule number. */
export function batchLabel(row: Pick<ScheduleItem, 'batchNumber' | 'num'>): string {
  return row.batchNumber?.trim() || `#${row.num}`
}

const shown = (text: string | undefined) => (text && text !== DASH ? text : '')

/** The card of a batch; `place` is where its green lot waits, when known. */
export function jobCardContent(row: ScheduleItem, place: LotPlace | null = null): JobCardContent {
  const roasted = isRoastedRow(row)
  const roastedKg = row.actualRoastedKg ?? null
  const loss = roasted ? roastLossPct(targetGreenKg(row), roastedKg) : null
  return {
    label: batchLabel(row),
    coffee: shown(row.green.trim()),
    weight: formatKgText(row.weight),
    profile: shown(row.profile),
    machine: shown(row.machine),
    operator: shown(row.operator),
    lotNumber: place?.lotNumber ?? '',
    location: place?.location ?? '',
    date: row.date ? longDate(row.date) : '',
    time: shown(row.time),
    roasted,
    roastedWeight: roastedKg !== null ? formatNumber(roastedKg, 2) : DASH,
    roastLoss: loss !== null ? formatPercent(loss, 1) : '',
  }
}

// ECI 26 marks the bytes as UTF-8: without it scanners guess, and read "Café" as Shift-JIS.
const UTF8_ECI = 26

/** The label's UTF-8 bytes in byte mode, marked as UTF-8 only when it holds more than ASCII. */
export function qrSegments(text: string) {
  const encoded = new TextEncoder().encode(text)
  const bytes = mode.bytes(encoded)
  return encoded.every((byte) => byte < 0x80) ? bytes : mode.multi(mode.eci(UTF8_ECI), bytes)
}

/** The SVG path of a QR code of the text, one unit a module, and its size in modules. */
export function qrPath(text: string): { size: number; path: string } {
  const code = generate(qrSegments(text), { minCorrectionLevel: correction.M })
  const size = code.size
  let path = ''
  for (let row = 0; row < size; row++)
    for (let col = 0; col < size; col++) if (code.get(col, row)) path += `M${col} ${row}h1v1h-1z`
  return { size, path }
}
