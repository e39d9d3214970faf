// The sections of the Preferences dialog in sidebar order, and the rule for the section a caller
// asks the dialog to open on.

export const PREFERENCE_SECTIONS = [
  { id: 'appearance', icon: 'mdi-palette-outline', labelKey: 'preferences.sectionAppearance' },
  { id: 'units', icon: 'mdi-ruler', labelKey: 'preferences.sectionUnits' },
  { id: 'chart', icon: 'mdi-chart-line', labelKey: 'preferences.sectionChart' },
  { id: 'roasting', icon: 'mdi-fire', labelKey: 'preferences.sectionRoasting' },
  { id: 'hardware', icon: 'mdi-chip', labelKey: 'preferences.sectionHardware' },
  { id: 'data', icon: 'mdi-database-cog-outline', labelKey: 'preferences.sectionData' },
  { id: 'about', icon: 'mdi-information-outline', labelKey: 'preferences.sectionAbout' },
] as const

export type PreferenceSection = (typeof PREFERENCE_SECTIONS)[number]['id']

export function isPreferenceSection(id: unknown): id is PreferenceSection {
  return PREFERENCE_SECTIONS.some((section) => section.id === id)
}

/**
 * The section to show after a caller asked for `initial`, and whether the request is to be
 * cleared: a known id is taken, an unknown one leaves the selection and is still cleared, and no
 * request changes nothing.
 */
export function takeInitial<T extends string>(
  current: T,
  initial: string | null | undefined,
  isKnown: (id: string) => id is T,
): { selected: T; clear: boolean } {
  if (initial === null || initial === undefined || initial === '') return { selected: current, clear: false }
  return { selected: isKnown(initial) ? initial : current, clear: true }
}
