// The archive's pages as the native list answers them, over rows a test holds: its filters, newest
// start first (none last, then by uuid), the window; without a page the whole list.
import type { ListPage, RoastListRow, RoastPageQuery } from '../bridge'

const MEMBERS = {
  coffee: 'beanName',
  operator: 'operatorName',
  machine: 'machineName',
  profile: 'profileName',
} as const

function newestStart(a: RoastListRow, b: RoastListRow): number {
  const x = a.startedAt ?? ''
  const y = b.startedAt ?? ''
  if (x !== y) return x < y ? 1 : -1
  return a.localUuid < b.localUuid ? -1 : a.localUuid > b.localUuid ? 1 : 0
}

export function pagedRoasts(
  list: () => readonly RoastListRow[],
): (args: Record<string, unknown>) => RoastListRow[] | ListPage<RoastListRow> {
  return (args) => {
    const page = (args as { page?: RoastPageQuery | null } | undefined)?.page
    if (!page) return [...list()]
    const search = page.search?.trim().toLowerCase() ?? ''
    const rows = list()
      .filter(
        (row) =>
          (Object.keys(MEMBERS) as (keyof typeof MEMBERS)[]).every(
            (key) => !page[key] || row[MEMBERS[key]] === page[key],
          ) &&
          (!page.schedules ||
            (row.roastScheduleId !== null && page.schedules.includes(row.roastScheduleId))) &&
          `${row.batchNumber ?? '—'} ${row.beanName ?? '—'}`.toLowerCase().includes(search),
      )
      .sort(newestStart)
    const offset = page.offset ?? 0
    return { rows: rows.slice(offset, offset + (page.limit ?? 50)), total: rows.length }
  }
}
