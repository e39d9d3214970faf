// The schedule's texts (British English, the reference).
export default {
  /** A batch's lifecycle, as `scheduleLifecycle` labels it. */
  states: {
    cancelled: 'Cancelled',
    complete: 'Complete',
    roasted: 'Roasted',
    roasting: 'Roasting',
    ready: 'Weighed',
    planning: 'Planning',
  },
}
