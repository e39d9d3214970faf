// The roast chart as ECharts drew it in the real window: where its rows lie, what its tooltip
// lists and what a note prints. A roast with another roast as its reference (sampled half a
// tenth of a second apart, so no live and reference point ever share a time) and a note holding
// braces, opened in the roast detail.
import assert from 'node:assert/strict'
import { randomUUID } from 'node:crypto'
import { before, describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'
import { roastRecord } from '../support/roast-record.mjs'
import { enterOffline, goTo, inPage, settled, until } from '../support/screens.mjs'

const NOTE = 'Note {a} / {c}'

// Runs `body` with `chart`, the ECharts instance inside the roast detail's chart.
function withChart(app, body, ...args) {
  return inPage(
    app,
    `const host = document.querySelector('[data-test=roast-chart] [_echarts_instance_]')
     if (!host) return null
     return e2e.chartOf(host).then((chart) => {
       if (!chart) return null
       ${body}
     })`,
    ...args,
  )
}

describe('the roast chart in the window', () => {
  const shared = sharedApp()
  let app
  const reference = randomUUID()
  const roast = randomUUID()

  before(async () => {
    app = shared.app
    await enterOffline(app)
    const offset = roastRecord(reference, '11', 'REF', 2)
    offset.samples = offset.samples.map((s) => ({ ...s, t: Math.round((s.t + 0.05) * 100) / 100 }))
    const withTarget = {
      ...roastRecord(roast, '12', 'B-1', 0),
      target: { kind: 'roast', localUuid: reference, name: 'REF' },
    }
    for (const [uuid, record] of [
      [reference, offset],
      [roast, withTarget],
    ])
      assert.equal(
        await app.call('roasts_insert', { localUuid: uuid, payloadJson: JSON.stringify(record) }),
        null,
      )
    const note = { kind: 'text', x: 300, y: 180, text: NOTE, color: '#f472b6', id: 'a_1' }
    await app.call('chart_analysis_save', {
      target: `roast:${roast}`,
      shapes: JSON.stringify([note]),
    })

    await goTo(app, 'roasts')
    await until(
      app,
      'both roasts listed',
      "return document.querySelectorAll('[data-test=roasts-row]').length === 2",
    )
    // the newest first: the roast with the reference
    await app.click('[data-test=roasts-row] td')
    await app.shown('[data-test=roast-detail]')
    await until(
      app,
      'the chart with its reference, lanes and note',
      `const host = document.querySelector('[data-test=roast-chart] [_echarts_instance_]')
       if (!host) return false
       return e2e.chartOf(host).then((chart) => {
         const ids = (chart?.getOption().series ?? []).map((s) => s.id)
         return ['g-bt', 'lane-gas', 'lane-fan', 'lane-drum', 's-analysis-text']
           .every((id) => ids.includes(id))
       })`,
    )
    await settled(app)
  })

  test('every lane spans the main plot: the same time sits at the same pixel', async () => {
    const drawn = await withChart(
      app,
      `const model = chart.getModel()
       const count = chart.getOption().grid.length
       return Array.from({ length: count }, (_, i) => {
         const r = model.getComponent('grid', i).coordinateSystem.getRect()
         return {
           x: r.x,
           width: r.width,
           at: [0, 300, 600].map((t) => chart.convertToPixel({ xAxisIndex: i }, t)),
         }
       })`,
    )
    assert.equal(drawn.length, 4, 'the main plot and three lanes')
    const [main, ...lanes] = drawn
    for (const [i, lane] of lanes.entries()) assert.deepEqual(lane, main, `lane ${i + 1}`)
  })

  test('the tooltip lists the roast and its reference together', async () => {
    await withChart(
      app,
      `const x = chart.convertToPixel({ xAxisIndex: 0 }, 300)
       const y = chart.convertToPixel({ yAxisIndex: 0 }, 150)
       chart.dispatchAction({ type: 'showTip', x, y })
       return null`,
    )
    let lines = []
    await until(
      app,
      'a tooltip at 5:00',
      `const host = document.querySelector('[data-test=roast-chart] [_echarts_instance_]')
       const tip = [...host.querySelectorAll('div')].find(
         (d) => d.style.position === 'absolute' && /^5:0/.test(d.innerText.trim()))
       return !!tip && tip.style.display !== 'none' && tip.style.opacity !== '0'`,
    )
    lines = await inPage(
      app,
      `const host = document.querySelector('[data-test=roast-chart] [_echarts_instance_]')
       const tip = [...host.querySelectorAll('div')].find(
         (d) => d.style.position === 'absolute' && /^5:0/.test(d.innerText.trim()))
       return tip.innerText.split('\\n').map((l) => l.trim()).filter(Boolean)`,
    )
    const names = lines.slice(1).map((l) => l.replace(/ -?\d+°?$/, ''))
    for (const name of ['BT', 'ET', 'RoR', 'Target BT', 'Target ET', 'Target RoR'])
      assert.ok(names.includes(name), `${name} in ${JSON.stringify(lines)}`)
    await withChart(app, "chart.dispatchAction({ type: 'hideTip' }); return null")
  })

  test('a note holding braces prints them as written', async () => {
    const texts = await withChart(
      app,
      `return chart.getZr().storage.getDisplayList(true)
         .map((el) => el.style?.text)
         .filter((text) => typeof text === 'string')`,
    )
    assert.ok(texts.includes(NOTE), `${NOTE} among ${JSON.stringify(texts.slice(0, 40))}`)
    assert.ok(!texts.some((t) => t.includes('s-analysis-text')))
  })
})
