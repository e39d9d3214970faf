// The rule Preferences and Help share for the place a caller asks them to open on.

/**
 * The place to show after a caller asked for `initial`, and whether the request is to be
 * cleared: a known id is taken, an unknown one leaves the selection and is still cleared, and no
 * request changes nothing.
 */
export function takeInitial<T extends string>(
  current: T,
  initial: string | null | undefined,
  isKnown: (id: string) => id is T,
): { selected: T; clear: boolean } {
  if (initial === null || initial === undefined || initial === '')
    return { selected: current, clear: false }
  return { selected: isKnown(initial) ? initial : current, clear: true }
}
