// The sections of the Preferences dialog in sidebar order.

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
