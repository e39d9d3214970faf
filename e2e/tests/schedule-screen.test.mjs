import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import { promisify } from 'node:util'
import { before, describe, test } from 'node:test'
import { sharedApp } from '../support/harness.mjs'
import { enterOffline, goTo, inPage, settled, until } from '../support/screens.mjs'

const run = promisify(execFile)

// A plant manager offline: two lots of one coffee received here, one machine, no cloud.
describe('the schedule screen offline', () => {
  const shared = sharedApp()
  let app
  const lots = {}

  const tomorrow = () => {
    const day = new Date()
    day.setDate(day.getDate() + 1)
    const pad = (n) => String(n).padStart(2, '0')
    return `${day.getFullYear()}-${pad(day.getMonth() + 1)}-${pad(day.getDate())}`
  }
  const lotKg = async (uuid) => {
    const rows = await app.call('inventory_dry_inventory_list')
    return JSON.parse(rows.find((row) => row.local_uuid === uuid).data).weight_balance / 1000
  }
  // Clicks the element under `css` whose text holds `text` (list items of an open menu).
  const clickText = (css, text) =>
    until(
      app,
      `an element ${css} reading ${text}`,
      `const el = [...document.querySelectorAll(arguments[0])]
         .find((e) => e.textContent.includes(arguments[1]))
       if (!el) return false
       el.click()
       return true`,
      css,
      text,
    )
  const rowTexts = () =>
    inPage(
      app,
      `return [...document.querySelectorAll('[data-test=schedule-row]')]
         .map((r) => [...r.querySelectorAll('td')].map((td) => td.textContent.trim()))`,
    )

  // Keys typed on the X display, as a user would: they reach the window menu's accelerators.
  async function pressKeys(keys) {
    const env = { ...process.env, DISPLAY: shared.worker.display }
    const { stdout } = await run(
      'xdotool',
      [
        'search',
        '--sync',
        '--all',
        '--onlyvisible',
        '--pid',
        String(await app.pid()),
        '--name',
        '^Brovika$',
      ],
      { env },
    )
    const window = stdout.trim().split('\n')[0]
    await run('xdotool', ['windowfocus', '--sync', window], { env })
    await run('xdotool', ['key', '--clearmodifiers', keys], { env })
  }

  before(async () => {
    app = shared.app
    await enterOffline(app)
    const bean = await app.call('inventory_beans_create_local', {
      beanData: JSON.stringify({ name: 'Ethiopia Guji', country: 'Ethiopia' }),
      outboxPayload: JSON.stringify({ name: 'Ethiopia Guji' }),
    })
    for (const [name, kg] of [
      ['A', 30],
      ['B', 10],
    ]) {
      const receipt = await app.call('inventory_receive_local', {
        lotData: JSON.stringify({
          weight_balance: kg * 1000,
          total_weight: kg * 1000,
          lot_number: name,
          brovika_local_bean_uuid: bean.local_uuid,
        }),
        outboxPayload: JSON.stringify({ quantity: kg * 1000 }),
      })
      lots[name] = receipt.lot_local_uuid
    }
    await inPage(
      app,
      `e2e.useMachines().create({ name: 'Drum 12', optimal_capacity_kg: 12,
         avg_roast_duration_minutes: 20, cooldown_minutes: 5 })
       return null`,
    )
    await goTo(app, 'schedule')
  })

  test('the whole lot as two batches tomorrow, numbered and spaced', async () => {
    await app.click('[data-test=add-roast]')
    await settled(app)
    await app.click('[data-test=lot-picker] .v-field')
    await clickText('.v-overlay--active .v-list-item', 'Lot A')
    await settled(app)
    // one machine: the picked lot starts at its optimal batch
    assert.equal(
      await inPage(app, "return document.querySelector('[data-test=lot-weight] input').value"),
      '12.00',
    )
    await app.shown('[data-test=use-whole-lot]', 'Use the whole lot (2)')
    await app.click('[data-test=use-whole-lot]')
    assert.match(await app.shown('[data-test=batch-summary]'), /6\.0 kg left in this lot/)
    await app.click('[data-test=schedule-roast-dialog] .date-field input')
    await settled(app)
    await clickText(`[data-v-date="${tomorrow()}"] button`, '')
    await settled(app)
    await app.click('[data-test=schedule-submit]')
    await until(
      app,
      'two rows',
      "return document.querySelectorAll('[data-test=schedule-row]').length === 2",
    )

    const listed = await app.call('schedules_list_unsynced')
    const yymmdd = tomorrow().slice(2).replaceAll('-', '')
    assert.deepEqual(
      listed.map((s) => [s.local_num, s.scheduled_time, s.batch_number, s.green_weight_kg]),
      [
        [-1001, '08:00', `${yymmdd}-01`, 12],
        [-1002, '08:25', `${yymmdd}-02`, 12],
      ],
    )
    assert.equal(await lotKg(lots.A), 6)
    const rows = await rowTexts()
    assert.deepEqual(
      rows.map((r) => [r[1], r[2], r[3], r[5]]),
      [
        ['08:00', 'Planning', `${yymmdd}-01`, '12.0 kg'],
        ['08:25', 'Planning', `${yymmdd}-02`, '12.0 kg'],
      ],
    )
  })

  test('the weighing list for tomorrow: totals, a confirmed weigh-out and the count', async () => {
    await app.click('[data-test=open-weighing-list]')
    await settled(app)
    await app.click('[data-test=scope-tomorrow]')
    await app.shown('[data-test=weigh-summary]', '0 of 2 weighed')
    assert.equal(await app.shown('[data-test=weigh-group-total]'), '24.00 kg total')

    await app.typeInto('[data-test=weigh-row] [data-test=weigh-actual] input', '12.05')
    await app.click('[data-test=weigh-row] [data-test=weigh-confirm]')
    await app.shown('[data-test=weigh-confirm-dialog]')
    assert.match(
      await app.shown('[data-test=weigh-confirm-dialog] .v-card-text'),
      /weighed out at 12\.05 kg\?$/,
    )
    await app.click('[data-test=weigh-confirm-yes]')
    await app.shown('[data-test=weigh-summary]', '1 of 2 weighed')
    const weighed = (await app.call('schedules_list_unsynced')).find((s) => s.local_num === -1001)
    assert.equal(weighed.weight_state, 'weighed_out')
    assert.equal(weighed.actual_green_kg, 12.05)
    await app.click('[data-test=weighing-list] .v-toolbar button')
    await settled(app)
  })

  test('Start on the weighed batch: the row reads Roasting and the live page opens', async () => {
    await until(
      app,
      'the weighed row',
      `return [...document.querySelectorAll('[data-test=schedule-row]')]
         .some((r) => r.textContent.includes('Weighed'))`,
    )
    await app.click('[data-test=schedule-row][data-num="-1001"] td')
    await app.click('[data-test=action-start]')
    // the live destination with a roast going shows the live screen in place of the frame
    await until(
      app,
      'the live screen',
      "return e2e.useSettings().get('nav.destination') === 'live' && !document.querySelector('[data-nav]')",
    )
    await pressKeys('ctrl+1')
    await app.shown('[data-test=schedule-row]')
    const rows = await rowTexts()
    assert.equal(rows[0][2], 'Roasting')
  })

  test('a batch from two lots lowers both, and its cancellation gives both back', async () => {
    // -1002 is still planned: weigh it out so it can be cancelled, as its dialog offers
    await app.click('[data-test=add-roast]')
    await settled(app)
    await app.click('[data-test=lot-picker] .v-field')
    await clickText('.v-overlay--active .v-list-item', 'Lot A')
    await settled(app)
    await app.typeInto('[data-test=lot-row][data-row="0"] [data-test=lot-weight] input', '2')
    await app.click('[data-test=add-lot]')
    await settled(app)
    await app.click('[data-test=lot-row][data-row="1"] [data-test=lot-picker] .v-field')
    await clickText('.v-overlay--active .v-list-item', 'Lot B')
    await settled(app)
    await app.typeInto('[data-test=lot-row][data-row="1"] [data-test=lot-weight] input', '5')
    await app.click('[data-test=schedule-submit]')
    await until(
      app,
      'the third row',
      "return document.querySelectorAll('[data-test=schedule-row]').length === 3",
    )
    assert.equal(await lotKg(lots.A), 4)
    assert.equal(await lotKg(lots.B), 5)

    await app.click('[data-test=schedule-row][data-num="-1003"] td')
    await app.click('[data-test=action-mark-weighed]')
    await settled(app)
    await app.click('[data-test=schedule-row][data-num="-1003"] td')
    await app.click('[data-test=action-cancel]')
    await app.click('[data-test=confirm-yes]')
    await until(app, 'the green comes back', 'return true')
    for (let i = 0; i < 100 && (await lotKg(lots.B)) !== 10; i++)
      await new Promise((resolve) => setTimeout(resolve, 50))
    assert.equal(await lotKg(lots.A), 6)
    assert.equal(await lotKg(lots.B), 10)
  })

  test('the keyboard reaches the filters and the rows, and Enter opens a row', async () => {
    await settled(app)
    await inPage(
      app,
      "document.querySelector('[data-test=filter-search] input').focus(); return null",
    )
    const focusable = []
    for (let i = 0; i < 30; i++) {
      focusable.push(
        await inPage(
          app,
          "const el = document.activeElement; return el.closest('[data-test]')?.getAttribute('data-test') ?? el.tagName",
        ),
      )
      await pressKeys('Tab')
    }
    for (const name of [
      'filter-search',
      'filter-scope',
      'filter-operator',
      'filter-completed',
      'add-roast',
      'schedule-row',
    ])
      assert.ok(focusable.includes(name), `${name} is not reached: ${focusable.join(' ')}`)
    // on from wherever the walk stopped to the first row, by the keyboard alone
    for (let i = 0; i < 40; i++) {
      const onRow = await inPage(
        app,
        "return document.activeElement.matches('[data-test=schedule-row]')",
      )
      if (onRow) break
      await pressKeys('Tab')
    }
    await pressKeys('Return')
    await app.shown('[data-test=schedule-row-dialog]')
  })
})
