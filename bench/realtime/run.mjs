// Floods of change notices in the real window: the program runs under the end-to-end harness,
// its page connected to a stub tenant on this machine whose broadcaster then sends FLOODS bursts
// of NOTICES table-change notices, spread over the tables the page's stores follow. After each
// burst the bench waits until the tenant has seen no request for two seconds.
//
// Figures: the web process's PSS before the floods and after each one, each the lowest of six
// readings a second apart (WebKit lets no page force a collection; its collector runs on its own
// within that time), the GET requests each burst caused per path, and, after the last burst, the
// time from one more notice to the refresh it starts: the page still follows the tenant.
//
//   node bench/realtime/run.mjs        (from the repository; e2e/node_modules must be installed)
//
// NOTICES (5000), FLOODS (4) and LOTS (5000, the size of the tenant's greens list that every
// refresh of the green lots fetches) set the run; BROVIKA_BINARY overrides build/src/brovika.
// Writes bench/out/realtime.json.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { startStubTenant } from '../../e2e/support/stub-tenant.mjs'
import { outDir } from '../support/bare_window.mjs'
import { webPss } from '../support/web_process.mjs'

const NOTICES = Number(process.env.NOTICES || 5000)
const FLOODS = Number(process.env.FLOODS || 4)
const LOTS = Number(process.env.LOTS || 5000)
const QUIET_MS = 2000
const TABLES = [
  'ext_kalvetra_beans',
  'ext_kalvetra_dry_inventory',
  'ext_kalvetra_warehouse_locations',
  'ext_contacts',
  'ext_kalvetra_roast_schedules',
  'ext_kalvetra_settings',
  'ext_kalvetra_roast_profiles',
  'ext_kalvetra_cuppings',
  'users',
]

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms))

async function settledPss(pid) {
  let lowest = Infinity
  for (let k = 0; k < 6; k++) {
    await sleep(1000)
    lowest = Math.min(lowest, webPss(pid))
  }
  return lowest
}

/** Waits until the tenant has seen no request for QUIET_MS; answers the requests since `from`. */
async function quiet(tenant, from) {
  let seen = -1
  while (seen !== tenant.log.entries.length) {
    seen = tenant.log.entries.length
    await sleep(QUIET_MS)
  }
  const counts = {}
  for (const entry of tenant.log.entries.slice(from))
    if (entry.method === 'GET') counts[entry.path] = (counts[entry.path] ?? 0) + 1
  return counts
}

const worker = await startWorker()
const dir = await makeRunDir()
const tenant = await startStubTenant({ realtime: true })
tenant.fixtures.greens = Array.from({ length: LOTS }, (_, i) => ({
  lot_id: 100000 + i,
  bean_id: 1,
  lot_number: `B-${i}`,
  warehouse_location_id: 4,
  available_kg: 60,
  bean_name: 'Yirgacheffe Kochere',
  coffee_code: 'YIRG',
  country: 'Ethiopia',
  process: 'washed',
  warehouse_location_name: 'Rack A',
}))
let app
const results = { notices: NOTICES, floods: FLOODS, greens: LOTS, after: [], requests: [] }
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 600000, implicit: 0 } })
  await app.confirmBetaNotice()
  const connected = await app.driver.executeScript(
    `const e2e = window.__BROVIKA_E2E__
     return e2e.useConnection().connect(arguments[0]).then((r) => {
       e2e.useInventory(); e2e.useTeam(); return r })`,
    tenant.connectionString(),
  )
  if (!connected.ok) throw new Error(`connect failed: ${connected.reason}`)
  await tenant.waitForSubscription()
  await app.shown('[data-test=page-title]')
  const pid = Number(await app.pid())
  await quiet(tenant, 0)
  results.beforeKiB = await settledPss(pid)

  for (let flood = 0; flood < FLOODS; flood++) {
    const from = tenant.log.entries.length
    let sent = 0
    for (let i = 0; i < NOTICES; i++) sent += tenant.pushTableChange(TABLES[i % TABLES.length])
    if (sent !== NOTICES) throw new Error(`only ${sent} of ${NOTICES} notices reached the page`)
    results.requests.push(await quiet(tenant, from))
    results.after.push(await settledPss(pid))
  }

  // Still following: one more notice, to the refresh it starts.
  const from = tenant.log.entries.length
  const begin = Date.now()
  tenant.pushTableChange('ext_kalvetra_beans')
  await tenant.waitForRequest(
    (r) =>
      r.method === 'GET' && r.path === '/api/bridge/beans' && tenant.log.entries.indexOf(r) >= from,
  )
  results.lastNoticeToRefreshMs = Date.now() - begin
} finally {
  await app?.dispose()
  await tenant.close()
  await removeRunDir(dir)
  await worker.stop()
}

const mib = (kib) => (kib / 1024).toFixed(1)
results.growth = results.after.at(-1) / results.beforeKiB - 1
console.log(`web process PSS before the floods: ${mib(results.beforeKiB)} MiB`)
results.after.forEach((kib, i) => {
  const gets = Object.values(results.requests[i]).reduce((a, b) => a + b, 0)
  console.log(
    `after flood ${i + 1} of ${NOTICES} notices: ${mib(kib)} MiB (${(100 * (kib / results.beforeKiB - 1)).toFixed(1)} %), ${gets} GET requests: ${JSON.stringify(results.requests[i])}`,
  )
})
console.log(
  `after the floods: ${(100 * results.growth).toFixed(1)} % against before (bound 10 %); one more notice to its refresh: ${results.lastNoticeToRefreshMs} ms`,
)
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'realtime.json'), JSON.stringify(results, null, 2))
