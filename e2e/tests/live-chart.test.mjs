// The cockpit's chart in the window while a roast is under way: its growing curves are stroked on
// a canvas beneath the chart library's, placed through the library's own axes. What must hold
// there: the curves sit on the axes at any window size, the tooltip still reads them, and an
// exported picture carries them.
import assert from 'node:assert/strict'
import { before, describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'
import { roastUnderWay, sizeWindow } from '../support/cockpit.mjs'
import { enterOffline, inPage, until } from '../support/screens.mjs'

// The bean temperature's line colour (the default), and how near a pixel must come to it.
const BT = [0xff, 0x7a, 0x45]
const NEAR = 40

// Where the chart library puts the newest drawn bean temperature, and what the curves' canvas
// holds around that point: the nearest pixel in the line's colour, in page pixels.
const BT_AT_NEWEST = `
  const host = document.querySelector('.chart-box [_echarts_instance_]')
  const lines = document.querySelector('.chart-box canvas.live-lines')
  const bt = e2e.useLiveRoast().curve.value
  const t = Number(lines.dataset.newest) - 30
  const i = bt.timex.findIndex((x) => x >= t)
  return e2e.chartOf(host).then((chart) => {
    const [x, y] = chart.convertToPixel({ xAxisIndex: 0, yAxisIndex: 0 }, [bt.timex[i], bt.bt[i]])
    const ratio = lines.width / lines.clientWidth
    const data = lines.getContext('2d').getImageData(0, 0, lines.width, lines.height).data
    const [r0, g0, b0] = arguments[0]
    let best = Infinity
    for (let dy = -8; dy <= 8; dy++)
      for (let dx = -3; dx <= 3; dx++) {
        const px = Math.round((x + dx) * ratio)
        const py = Math.round((y + dy) * ratio)
        const k = (py * lines.width + px) * 4
        if (data[k + 3] < 200) continue
        if (Math.abs(data[k] - r0) + Math.abs(data[k + 1] - g0) + Math.abs(data[k + 2] - b0) < arguments[1])
          best = Math.min(best, Math.hypot(dx, dy))
      }
    return { best, canvas: [lines.clientWidth, lines.clientHeight], chart: [chart.getWidth(), chart.getHeight()] }
  })`

describe("the cockpit's live chart in the window", () => {
  const shared = sharedApp()
  let app

  before(async () => {
    app = shared.app
    await enterOffline(app)
    await sizeWindow(shared.worker, app, 1024, 700)
    await roastUnderWay(app, { events: { dryEnd: 250, firstCrackStart: 480 }, until: 540 })
  })

  test('the bean temperature is drawn where the axes put it, before and after the window grows', async () => {
    for (const [width, height] of [
      [1024, 700],
      [1400, 900],
    ]) {
      await sizeWindow(shared.worker, app, width, height)
      const found = await inPage(app, BT_AT_NEWEST, BT, NEAR)
      assert.deepEqual(found.canvas, found.chart, `the curves' canvas covers the chart at ${width}`)
      assert.ok(found.best <= 3, `BT within 3 px of its place at ${width}: ${found.best}`)
    }
  })

  test('the tooltip reads the curves it no longer holds', async () => {
    await inPage(
      app,
      `const host = document.querySelector('.chart-box [_echarts_instance_]')
       return e2e.chartOf(host).then((chart) => {
         const x = chart.convertToPixel({ xAxisIndex: 0 }, 300)
         const y = chart.convertToPixel({ yAxisIndex: 0 }, 150)
         chart.dispatchAction({ type: 'showTip', x, y })
         return null
       })`,
    )
    const tip =
      '[...document.querySelectorAll(".chart-box [_echarts_instance_] div")].find((d) => d.style.position === "absolute" && /^5:00/.test(d.innerText.trim()))'
    await until(
      app,
      'a tooltip at 5:00',
      `const tip = ${tip}; return !!tip && tip.style.display !== 'none'`,
    )
    const lines = await inPage(
      app,
      `return ${tip}.innerText.split('\\n').map((l) => l.trim()).filter(Boolean)`,
    )
    for (const name of ['BT', 'ET', 'RoR'])
      assert.ok(
        lines.some((l) => new RegExp(`^${name} -?\\d+°?$`).test(l)),
        `${name} in ${JSON.stringify(lines)}`,
      )
  })

  test('the exported picture carries the curves, at twice the size', async () => {
    const picture = await inPage(
      app,
      `const url = e2e.useChartExport().capture()
       const host = document.querySelector('.chart-box [_echarts_instance_]')
       return new Promise((resolve) => {
         const image = new Image()
         image.onload = () => {
           const canvas = document.createElement('canvas')
           canvas.width = image.width
           canvas.height = image.height
           const context = canvas.getContext('2d')
           context.drawImage(image, 0, 0)
           const data = context.getImageData(0, 0, image.width, image.height).data
           const [r0, g0, b0] = arguments[0]
           let bt = 0
           for (let k = 0; k < data.length; k += 4)
             if (Math.abs(data[k] - r0) + Math.abs(data[k + 1] - g0) + Math.abs(data[k + 2] - b0) < arguments[1]) bt++
           resolve({ size: [image.width, image.height], host: [host.clientWidth, host.clientHeight], bt })
         }
         image.src = url
       })`,
      BT,
      NEAR,
    )
    assert.deepEqual(
      picture.size,
      picture.host.map((v) => v * 2),
    )
    assert.ok(picture.bt > 500, `BT-coloured pixels in the picture: ${picture.bt}`)
  })
})
