// The chart library with only the parts the application's charts use. Chart views import
// ECharts from here, so the registration happens once, with the first chart, and the first
// screen does not load the library at all.
import { use } from 'echarts/core'
import { CanvasRenderer } from 'echarts/renderers'
import { LineChart, RadarChart, ScatterChart } from 'echarts/charts'
import {
  AxisPointerComponent,
  GraphicComponent,
  GridComponent,
  LegendComponent,
  MarkLineComponent,
  TooltipComponent,
} from 'echarts/components'
import { LabelLayout } from 'echarts/features'

use([
  CanvasRenderer,
  LineChart,
  ScatterChart,
  RadarChart,
  GridComponent,
  TooltipComponent,
  MarkLineComponent,
  LegendComponent,
  AxisPointerComponent,
  GraphicComponent,
  // A dot's name moved clear of the event names. The core registers it too, but the bundle
  // leaves that out as a side effect.
  LabelLayout,
])

export * as echarts from 'echarts/core'
