// Batch numbers from a template with placeholders in braces, a global counter and a counter per
// day. The template is the planner's batch_number_format.
import { computed } from 'vue'
import { isoDay } from '../shared/calendarDay'
import { useSettings } from '../settings/useSettings'
import { DEFAULT_BATCH_NUMBER_FORMAT, useRoastPlannerSettings } from './useRoastPlannerSettings'

export { isoDay }

export const BATCH_PRESETS = {
  sequential: '#{seq}',
  dateCounter: DEFAULT_BATCH_NUMBER_FORMAT,
} as const

export type BatchPreset = keyof typeof BATCH_PRESETS | 'custom'

export interface BatchContext {
  prefix?: string
  seq?: number
  dailySeq?: number
  coffeeCode?: string
  /** A calendar day; today when absent. */
  date?: Date
}

const KEY = {
  prefix: 'batch.prefix',
  seq: 'batch.seq',
  day: 'batch.dailySeq.day',
  dailyN: 'batch.dailySeq.n',
}

function pad(value: number, width: number): string {
  return String(value).padStart(width, '0')
}

function dateText(format: string, date: Date): string {
  const iso = isoDay(date)
  const compact = iso.replaceAll('-', '')
  if (format === 'YYMMDD') return compact.slice(2)
  if (format === 'YYYYMMDD') return compact
  return iso
}

/** Replaces every {name} of the template from the context; unknown names give nothing. */
export function renderBatchNumber(template: string, context: BatchContext): string {
  const date = context.date ?? new Date()
  return template.replace(/\{([^{}]*)\}/g, (_, raw: string) => {
    const name = raw.trim()
    if (name === 'prefix') return context.prefix ?? ''
    if (name === 'seq') return context.seq === undefined ? '' : String(context.seq)
    if (name === 'dailySeq') return context.dailySeq === undefined ? '' : pad(context.dailySeq, 2)
    if (name === 'coffeeCode') return context.coffeeCode ?? ''
    if (name.startsWith('date:')) return dateText(name.slice('date:'.length), date)
    return ''
  })
}

function counter(text: string | null): number {
  const value = Number.parseInt(text ?? '', 10)
  return Number.isFinite(value) ? value : 0
}

const settings = useSettings()
const planner = useRoastPlannerSettings()

const activeTemplate = computed(
  () => planner.settings.batch_number_format || DEFAULT_BATCH_NUMBER_FORMAT,
)
const preset = computed<BatchPreset>(() => {
  if (activeTemplate.value === BATCH_PRESETS.sequential) return 'sequential'
  if (activeTemplate.value === BATCH_PRESETS.dateCounter) return 'dateCounter'
  return 'custom'
})
const prefix = computed(() => settings.get(KEY.prefix) ?? '')

function generate(context: BatchContext = {}): string {
  return renderBatchNumber(activeTemplate.value, { prefix: prefix.value, ...context })
}

/** Numbers one new batch; the counters advance before the batch exists, so a failure leaves a gap. */
async function nextBatchNumber(context: BatchContext = {}): Promise<string> {
  const date = context.date ?? new Date()
  const day = isoDay(date)
  const seq = counter(settings.get(KEY.seq)) + 1
  const dailySeq = settings.get(KEY.day) === day ? counter(settings.get(KEY.dailyN)) + 1 : 1
  await Promise.all([
    settings.set(KEY.seq, String(seq)),
    settings.set(KEY.day, day),
    settings.set(KEY.dailyN, String(dailySeq)),
  ])
  const template = activeTemplate.value
  const text = renderBatchNumber(template, {
    prefix: prefix.value,
    ...context,
    seq,
    dailySeq,
    date,
  })
  return template.includes('{seq}') || template.includes('{dailySeq}')
    ? text
    : `${text}-${pad(dailySeq, 2)}`
}

const store = {
  activeTemplate,
  customTemplate: activeTemplate,
  preset,
  prefix,
  generate,
  nextBatchNumber,
  preview(date: Date = new Date()): string {
    return generate({ coffeeCode: 'EG', seq: 3142, dailySeq: 1, date })
  },
  async setPreset(name: BatchPreset): Promise<void> {
    if (name === 'custom') return
    await planner.save({ batch_number_format: BATCH_PRESETS[name] })
  },
  async setCustomTemplate(text: string): Promise<void> {
    await planner.save({ batch_number_format: text || DEFAULT_BATCH_NUMBER_FORMAT })
  },
  async setPrefix(text: string): Promise<void> {
    await settings.set(KEY.prefix, text)
  },
}

export type BatchNumbers = typeof store

export function useBatchNumbers(): BatchNumbers {
  return store
}
