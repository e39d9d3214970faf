// The sections of the Preferences dialog in sidebar order.

export const PREFERENCE_SECTIONS = [
  { id: 'appearance', icon: 'mdi-palette-outline', labelKey: 'preferences.sectionAppearance' },
  { id: 'units', icon: 'mdi-ruler', labelKey: 'preferences.sectionUnits' },
  { id: 'chart', icon: 'mdi-chart-line', labelKey: 'preferences.sectionChart' },
  { id: 'roasting', icon: 'mdi-fire', labelKey: 'preferences.sectionRoasting' },
  { id: 'machines', icon: 'mdi-cog-outline', labelKey: 'preferences.sectionMachines' },
  { id: 'team', icon: 'mdi-account-multiple-outline', labelKey: 'preferences.sectionTeam' },
  { id: 'cloud', icon: 'mdi-cloud-outline', labelKey: 'preferences.sectionCloud' },
  {
    id: 'audit',
    icon: 'mdi-clipboard-text-clock-outline',
    labelKey: 'preferences.sectionAudit',
  },
  { id: 'hardware', icon: 'mdi-chip', labelKey: 'preferences.sectionHardware' },
  { id: 'data', icon: 'mdi-database-cog-outline', labelKey: 'preferences.sectionData' },
  { id: 'about', icon: 'mdi-information-outline', labelKey: 'preferences.sectionAbout' },
] as const

export type PreferenceSection = (typeof PREFERENCE_SECTIONS)[number]['id']

export function isPreferenceSection(id: unknown): id is PreferenceSection {
  return PREFERENCE_SECTIONS.some((section) => section.id === id)
}
