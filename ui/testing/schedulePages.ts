// The pages of the batches made here as the native list answers them, over rows a test holds:
// its filters, oldest first (a millisecond's ties by number), the window; without a page the
// whole list.
import type { ListPage, LocalScheduleRow, SchedulePageQuery } from '../bridge'

const MEMBERS = {
  operator: 'operator_name_snapshot',
  machine: 'roaster_name_snapshot',
  profile: 'roast_profile_name_snapshot',
} as const

function oldestFirst(a: LocalScheduleRow, b: LocalScheduleRow): number {
  return a.created_at - b.created_at || b.local_num - a.local_num
}

export function pagedSchedules(
  list: () => readonly LocalScheduleRow[],
): (args: Record<string, unknown>) => LocalScheduleRow[] | ListPage<LocalScheduleRow> {
  return (args) => {
    const page = (args as { page?: SchedulePageQuery | null } | undefined)?.page
    const all = list().filter((row) => row.id === null)
    if (!page) return all
    const search = page.search?.trim().toLowerCase() ?? ''
    const rows = all
      .filter(
        (row) =>
          (page.showCompleted || !['completed', 'cancelled'].includes(row.roast_status)) &&
          (!page.dateFrom || (row.scheduled_date !== '' && row.scheduled_date >= page.dateFrom)) &&
          (!page.dateTo || (row.scheduled_date !== '' && row.scheduled_date <= page.dateTo)) &&
          (Object.keys(MEMBERS) as (keyof typeof MEMBERS)[]).every(
            (key) => !page[key] || row[MEMBERS[key]] === page[key],
          ) &&
          `${row.batch_number ?? ''} ${row.bean_name_snapshot || '—'}`
            .toLowerCase()
            .includes(search),
      )
      .sort(oldestFirst)
    const offset = page.offset ?? 0
    return { rows: rows.slice(offset, offset + (page.limit ?? 50)), total: rows.length }
  }
}
