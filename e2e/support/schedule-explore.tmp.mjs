import { makeRunDir, openApp, removeRunDir, startWorker } from './harness.mjs'
import { enterOffline, goTo, inPage, screenshot, setTheme, settled, until } from './screens.mjs'

const worker = await startWorker({ env: { BROVIKA_TEST_PRINT_DIR: '/tmp/g-shots/pdf' } })
const dir = await makeRunDir()
const app = await openApp(worker, dir)
const shot = async (name) => { await settled(app); await screenshot(app, '/tmp/g-shots', name) }
const clickText = (css, text) => until(app, `click ${text}`, `const el=[...document.querySelectorAll(arguments[0])].find(e=>e.textContent.trim().includes(arguments[1])); if(!el) return false; el.click(); return true`, css, text)
try {
  await enterOffline(app)
  const bean = await app.call('inventory_beans_create_local', {
    beanData: JSON.stringify({ name: 'Ethiopia Guji', country: 'Ethiopia', batch_prefix: 'ETH' }),
    outboxPayload: JSON.stringify({ name: 'Ethiopia Guji' }),
  })
  for (const [kg, lotNumber] of [[30, 'A'], [10, 'B']])
    await app.call('inventory_receive_local', {
      lotData: JSON.stringify({ weight_balance: kg * 1000, total_weight: kg * 1000, lot_number: lotNumber, brovika_local_bean_uuid: bean.local_uuid }),
      outboxPayload: JSON.stringify({ quantity: kg * 1000 }),
    })
  await inPage(app, "e2e.useMachines().create({ name: 'Drum 12', optimal_capacity_kg: 12, avg_roast_duration_minutes: 20, cooldown_minutes: 5, make: 'Acme', model: 'R12', fuel_type: 'gas', drum_speed_rpm: 55 }); return null")
  await goTo(app, 'schedule')
  await app.click('[data-test=add-roast]')
  await settled(app)
  await app.click('[data-test=lot-picker] .v-field')
  await settled(app)
  await shot('roast-dialog-lots')
  await clickText('.v-overlay--active .v-list-item', 'Lot A')
  await settled(app)
  await app.click('[data-test=use-whole-lot]')
  const t = new Date(); t.setDate(t.getDate() + 1)
  const iso = `${t.getFullYear()}-${String(t.getMonth() + 1).padStart(2, '0')}-${String(t.getDate()).padStart(2, '0')}`
  await app.click('[data-test=schedule-roast-dialog] .date-field input')
  await settled(app)
  await app.click(`[data-v-date="${iso}"] button`)
  await shot('roast-dialog-filled')
  await app.click('[data-test=schedule-submit]')
  await app.shown('[data-test=schedule-row]')
  await shot('schedule-table-light')
  await setTheme(app, 'dark')
  await shot('schedule-table-dark')
  await app.click('[data-test=schedule-row] td')
  await shot('row-dialog-dark')
  await app.click('[data-test=action-print]')
  await shot('job-card-dark')
  await app.click('[data-test=job-card-print]')
  await new Promise((r) => setTimeout(r, 3000))
  await shot('after-print')
  console.log(await inPage(app, 'return document.body.className'))
} catch (e) {
  console.error(e)
  await screenshot(app, '/tmp/g-shots', 'failure')
} finally {
  await app.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
