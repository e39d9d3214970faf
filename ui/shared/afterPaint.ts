// Work that can wait for the next frame to be painted: a list screen draws the rows it keeps, then
// refreshes them.
export function afterPaint(run: () => void): void {
  requestAnimationFrame(() => setTimeout(run, 0))
}
