// The schedule's texts: English (United States).
import type enGB from './en-GB'

export default {
  states: {
    cancelled: 'Canceled',
    complete: 'Complete',
    roasted: 'Roasted',
    roasting: 'Roasting',
    ready: 'Weighed',
    planning: 'Planning',
  },
} satisfies typeof enGB
