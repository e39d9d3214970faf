// The topics of the Help dialog by group; their texts live in the catalogues under help.topics.

export const HELP_GROUPS = [
  {
    labelKey: 'help.groups.start',
    topics: [
      { id: 'quickstart', icon: 'mdi-rocket-launch-outline' },
      { id: 'gettingStarted', icon: 'mdi-book-open-variant' },
    ],
  },
  {
    labelKey: 'help.groups.sections',
    topics: [
      { id: 'live', icon: 'mdi-record' },
      { id: 'schedule', icon: 'mdi-calendar-clock-outline' },
      { id: 'roasts', icon: 'mdi-fire' },
      { id: 'inventory', icon: 'mdi-warehouse' },
      { id: 'greenBeans', icon: 'mdi-sack-outline' },
      { id: 'profiles', icon: 'mdi-chart-bell-curve' },
      { id: 'cuppings', icon: 'mdi-coffee-outline' },
      { id: 'buyGreen', icon: 'mdi-cart-outline' },
    ],
  },
  {
    labelKey: 'help.groups.settings',
    topics: [{ id: 'settings', icon: 'mdi-cog-outline' }],
  },
] as const

export type HelpTopic = (typeof HELP_GROUPS)[number]['topics'][number]['id']

const TOPIC_IDS: ReadonlySet<string> = new Set(
  HELP_GROUPS.flatMap((group) => group.topics.map((topic) => topic.id)),
)

export function isHelpTopic(id: unknown): id is HelpTopic {
  return typeof id === 'string' && TOPIC_IDS.has(id)
}
