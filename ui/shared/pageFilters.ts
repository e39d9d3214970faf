// What a list screen's filters add to the page it asks the database for: the search trimmed and
// only the choices made, so the same filters always make the same argument and the same key of
// a kept page.
export function pageFilters<C extends string>(
  filters: { search: string } & Record<C, string | null>,
  columns: readonly C[],
): { search?: string } & Partial<Record<C, string>> {
  const args: { search?: string } & Partial<Record<C, string>> = {}
  const search = filters.search.trim()
  if (search) args.search = search
  for (const column of columns) {
    const chosen = filters[column]
    if (chosen) args[column] = chosen as (typeof args)[C]
  }
  return args
}
