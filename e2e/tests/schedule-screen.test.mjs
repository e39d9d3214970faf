import assert from 'node:assert/strict'
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import os from 'node:os'
import path from 'node:path'
import { promisify } from 'node:util'
import { after, before, describe, test } from 'node:test'
import {
  makeRunDir,
  openApp,
  PATIENCE_MS,
  removeRunDir,
  sharedApp,
  startWorker,
  waitFor,
} from '../support/harness.mjs'
import { sizeWindow } from '../support/cockpit.mjs'
import { enterOffline, goTo, inPage, settled, until } from '../support/screens.mjs'
import { windowArea } from '../support/xshot.mjs'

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

  // The dialog body scrolls at this height; the alert must not be the part that gives way.
  test('in a 1024 x 700 window the reason Schedule is greyed shows whole', async () => {
    const before = await windowArea(shared.worker.display, await app.pid(), '^Brovika$')
    await sizeWindow(shared.worker, app, 1024, 700)
    try {
      await app.click('[data-test=add-roast]')
      await settled(app)
      await app.click('[data-test=lot-picker] .v-field')
      await clickText('.v-overlay--active .v-list-item', 'Lot A')
      await settled(app)
      await app.typeInto('[data-test=lot-weight] input', '25')
      await app.shown('[data-test=over-capacity]')
      await settled(app)
      const seen = await inPage(
        app,
        `const alert = document.querySelector('[data-test=over-capacity]')
         const text = alert.querySelector('.v-alert__content')
         const body = alert.closest('.v-card-text')
         return {
           alert: alert.getBoundingClientRect().height,
           text: text.scrollHeight,
           clipped: alert.scrollHeight > alert.clientHeight + 1,
           scrolls: body.scrollHeight > body.clientHeight,
           greyed: document.querySelector('[data-test=schedule-submit]').disabled,
         }`,
      )
      assert.equal(seen.greyed, true)
      assert.equal(seen.scrolls, true, 'the form fits: the window does not test the squeeze')
      assert.equal(seen.clipped, false, JSON.stringify(seen))
      assert.ok(seen.alert >= seen.text, JSON.stringify(seen))
    } finally {
      await clickText('[data-test=schedule-roast-dialog] .v-card-actions .v-btn', 'Cancel')
      await until(
        app,
        'the dialog to close',
        "return !document.querySelector('[data-test=schedule-roast-dialog]')",
      )
      await sizeWindow(shared.worker, app, before.width, before.height)
    }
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
    await waitFor('the started row to read Roasting', PATIENCE_MS, async () => {
      const rows = await rowTexts()
      return rows[0]?.[2] === 'Roasting'
    }).catch(async (e) => assert.fail(`${e.message}: ${JSON.stringify(await rowTexts())}`))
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
    await waitFor('the green to come back', PATIENCE_MS, async () => (await lotKg(lots.B)) === 10)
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

async function pdfPage(file) {
  const { stdout } = await run('pdfinfo', [file])
  const [, width, height] = /^Page size:\s+([\d.]+) x ([\d.]+) pts/m.exec(stdout)
  const mm = (pts) => Math.round((Number(pts) * 25.4 * 10) / 72) / 10
  return {
    pages: Number(/^Pages:\s+(\d+)/m.exec(stdout)[1]),
    widthMm: mm(width),
    heightMm: mm(height),
    text: (await run('pdftotext', ['-layout', file, '-'])).stdout,
  }
}

// Printed into PDF files in place of a printer, without a dialog.
describe('job cards and the running sheet on paper', () => {
  let dir, worker, runDir, app

  before(async () => {
    dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-schedule-print-'))
    worker = await startWorker({ env: { BROVIKA_TEST_PRINT_DIR: dir } })
    runDir = await makeRunDir()
    app = await openApp(worker, runDir)
    await app.pageReady()
    await app.call('inventory_upsert_warehouse_locations', {
      rows: [cloudRow(4, { name: 'Green store, bay 3' })],
    })
    const receipt = await app.call('inventory_receive_local', {
      lotData: JSON.stringify({
        weight_balance: 30000,
        total_weight: 30000,
        lot_number: 'KK-2031-7',
        warehouse_location_id: 4,
      }),
      outboxPayload: JSON.stringify({ quantity: 30000 }),
    })
    for (const [time, batch] of [
      ['08:00', 'R-0101'],
      ['08:25', 'R-0102'],
      // weighed out below: on no weighing list, only their cards are printed
      ['09:00', LABELS[0]],
      ['09:25', LABELS[1]],
    ])
      await app.call('schedules_create_local', {
        input: {
          // a lot without a cloud id goes by the hash of its local uuid, as the planner picks it
          dry_inventory_id: localIdHash(receipt.lot_local_uuid),
          dry_inventory_local_uuid: receipt.lot_local_uuid,
          bean_name_snapshot: 'Kenya Kiambu',
          green_weight_kg: 12,
          scheduled_date: '2031-05-14',
          scheduled_time: time,
          batch_number: batch,
        },
        outboxPayload: JSON.stringify({ green_weight_kg: 12 }),
      })
    for (const scheduleLocalNum of [-1003, -1004])
      await app.call('schedules_mark_weighed_local', { scheduleLocalNum, actualGreenKg: 1 })
    // the schedule is the first screen offline, and it reads the batches made above
    await enterOffline(app)
    await goTo(app, 'schedule')
  })
  after(async () => {
    await app?.dispose()
    await worker?.stop()
    if (runDir) await removeRunDir(runDir)
    if (!process.env.BROVIKA_E2E_KEEP) await fsp.rm(dir, { recursive: true, force: true })
  })

  test('a job card is a 4 × 6 label with its batch, the weight box and a QR code of the batch', async () => {
    await app.click('[data-test=schedule-row][data-num="-1001"] td')
    await app.click('[data-test=action-print]')
    await settled(app)
    await app.click('[data-test=job-card-print]')
    const file = path.join(dir, 'page-1.pdf')
    await until(app, 'the print to end', "return !document.body.className.includes('printing-')")
    const card = await pdfPage(file)
    assert.ok(Math.abs(card.widthMm - 101.6) <= 0.5, `width ${card.widthMm}`)
    assert.ok(Math.abs(card.heightMm - 152.4) <= 0.5, `height ${card.heightMm}`)
    assert.equal(card.pages, 1)
    assert.match(card.text, /R-0101/)
    assert.match(card.text, /POST-ROAST WEIGHT/)
    assert.match(card.text, /LOT\s+KK-2031-7/)
    assert.match(card.text, /LOCATION\s+Green store, bay 3/)

    await run('pdftoppm', ['-r', '200', '-png', '-singlefile', file, path.join(dir, 'card')])
    const { stdout } = await run('zbarimg', ['--quiet', '--raw', path.join(dir, 'card.png')])
    assert.equal(stdout.trim(), 'R-0101')
    // the code is drawn in the page: nothing was fetched from outside the program
    const outside = await inPage(
      app,
      `return performance.getEntriesByType('resource').map((e) => e.name)
         .filter((url) => !url.startsWith('app://'))`,
    )
    assert.deepEqual(outside, [])
    await app.click('[data-test=job-card-dialog] .v-toolbar button')
    await settled(app)
  })

  test('the running sheet is one A4 page with both batches', async () => {
    await app.click('[data-test=open-weighing-list]')
    await app.click('[data-test=scope-all]')
    await app.shown('[data-test=weigh-summary]', '2 of 4 weighed')
    await app.click('[data-test=weigh-print]')
    await app.click('[data-test=weigh-print-go]')
    await until(app, 'the print to end', "return !document.body.className.includes('printing-')")
    const sheet = await pdfPage(path.join(dir, 'page-2.pdf'))
    assert.ok(Math.abs(sheet.widthMm - 210) <= 0.5, `width ${sheet.widthMm}`)
    assert.ok(Math.abs(sheet.heightMm - 297) <= 0.5, `height ${sheet.heightMm}`)
    assert.equal(sheet.pages, 1)
    assert.match(sheet.text, /Weighing list/)
    assert.match(sheet.text, /Kenya Kiambu.*24\.00 kg total/)
    assert.match(sheet.text, /R-0101[^\n]*12\.0 kg[^\n]*08:00/)
    assert.match(sheet.text, /R-0102[^\n]*12\.0 kg[^\n]*08:25/)
    // each row names its lot; the lot's place may wrap inside its column
    assert.equal(sheet.text.match(/KK-2031-7/g)?.length, 2)
    assert.equal(sheet.text.match(/Green/g)?.length, 2)
    await app.click('[data-test=weighing-list] .v-toolbar button')
    await settled(app)
  })

  test('a card stays one label for any label, and its QR code reads back as the label', async () => {
    for (const [i, [num, label]] of [
      [-1003, LABELS[0]],
      [-1004, LABELS[1]],
    ].entries()) {
      await app.click(`[data-test=schedule-row][data-num="${num}"] td`)
      await app.click('[data-test=action-print]')
      await settled(app)
      await app.click('[data-test=job-card-print]')
      await until(app, 'the print to end', "return !document.body.className.includes('printing-')")
      const file = path.join(dir, `page-${3 + i}.pdf`)
      const card = await pdfPage(file)
      assert.equal(card.pages, 1, `${label.length} characters`)
      assert.ok(Math.abs(card.heightMm - 152.4) <= 0.5, `height ${card.heightMm}`)
      await run('pdftoppm', ['-r', '200', '-png', '-singlefile', file, path.join(dir, `card-${i}`)])
      const { stdout } = await run('zbarimg', ['--quiet', '--raw', path.join(dir, `card-${i}.png`)])
      assert.equal(stdout.replace(/\n$/, ''), label)
      await app.click('[data-test=job-card-dialog] .v-toolbar button')
      await settled(app)
    }
  })
})

// The label scanners misread, and one far longer than a label has room for.
const LABELS = [
  'B-咖啡-7 Ü',
  (
    'B-7 Kiambu AA Peaberry from the Gatundu factory, sun-dried on raised beds, ' +
    'for the espresso blend of the week; '
  )
    .repeat(2)
    .slice(0, 200),
]

/** The id the page gives a lot without a cloud id: its uuid's 32-bit string hash, negative. */
function localIdHash(text) {
  let h = 0
  for (let i = 0; i < text.length; i++) h = (Math.imul(h, 31) + text.charCodeAt(i)) | 0
  return h === 0 ? -1 : -Math.abs(h)
}

const cloudRow = (id, data) => ({
  id,
  data: JSON.stringify(data),
  created_at: 1_700_000_000_000,
  updated_at: 1_700_000_000_000,
  deleted_at: null,
})
