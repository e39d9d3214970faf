import { beforeEach, describe, expect, it, vi } from 'vitest'

import { resetStores } from '../testing/storeResets'
import { useChartExport } from './useChartExport'

beforeEach(() => {
  resetStores()
  vi.restoreAllMocks()
})

const PNG = 'data:image/png;base64,iVBORw0KGgo='

describe('useChartExport', () => {
  it('answers null until a chart registers, then that chart image for every caller', () => {
    const menu = useChartExport()
    expect(menu.capture()).toBeNull()

    useChartExport().setProvider(() => PNG)

    expect(menu.capture()).toBe(PNG)
  })

  it('lets only the registered chart clear the slot', () => {
    const leaving = () => 'data:image/png;base64,old'
    const arriving = () => PNG
    const charts = useChartExport()
    charts.setProvider(leaving)
    charts.setProvider(arriving)

    charts.clearProvider(leaving)
    expect(charts.capture()).toBe(PNG)

    charts.clearProvider(arriving)
    expect(charts.capture()).toBeNull()
  })

  it('logs a failing chart and answers null', () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const failure = new Error('canvas lost')
    const charts = useChartExport()
    charts.setProvider(() => {
      throw failure
    })

    expect(charts.capture()).toBeNull()
    expect(error).toHaveBeenCalledWith('[useChartExport] capture failed', failure)
  })
})
