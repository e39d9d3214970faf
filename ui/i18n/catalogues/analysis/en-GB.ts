// The chart markup tools' texts and the chart lanes' names (English (UK), the reference).
export default {
  analysis: {
    tools: {
      hline: 'Horizontal line',
      vline: 'Vertical line',
      trend: 'Trend line',
      text: 'Text note',
    },
    clear: 'Clear all',
    hint: {
      click: 'Click the chart to place a {tool}',
      trendFirst: 'Click the trend start point',
      trendSecond: 'Click the trend end point',
    },
    noteTitle: 'Add note',
    notePlaceholder: 'Note text',
    noteAdd: 'Add note',
    sectionTitle: 'Analysis markup',
    saveFailed: 'Markup not saved',
    remove: 'Remove',
  },
  lanes: {
    gas: 'Gas',
    fan: 'Fan',
    drum: 'Drum',
  },
}
