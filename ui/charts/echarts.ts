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
])

export * as echarts from 'echarts/core'
