// How fast does the outbox drain in the real window? The program runs under the end-to-end
// harness (WebDriver only starts it and collects the figures); inside its page the mirror gets
// LOTS synced lots and the outbox EVENTS queued rows, alternately a lot write-off (which names
// its lot by local uuid, so the pass looks the lot's cloud id up in the lists) and a finished
// roast (nothing to look up). Then the page connects to a stub tenant on this machine, and one
// pass sends them all: events per second, from the release of the pass to its end.
//
// Beside it, in the same page and run, stand the floor and the cost of one reload: the same
// number of bare round trips, each one POST to the tenant and one completion command (what a
// row costs at the least), and one reload of the lists (what each lookup cost if it reloaded).
// Each configuration runs against the tenant directly and with every event reply held 20 ms.
//
//   node bench/outbox/run.mjs          (from the repository; e2e/node_modules must be installed)
//
// LOTS (10000), EVENTS (1000) and REPEATS (3) set the run; BROVIKA_BINARY overrides
// build/src/brovika. Medians of the repeats are printed. Writes bench/out/outbox.json.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { startStubTenant } from '../../e2e/support/stub-tenant.mjs'
import { outDir, percentile } from '../support/bare_window.mjs'

const LOTS = Number(process.env.LOTS || 10000)
const EVENTS = Number(process.env.EVENTS || 1000)
const REPEATS = Number(process.env.REPEATS || 3)
const DELAY_MS = 20

// Runs inside the page.
const RUN = `
const [connectionString, lots, events] = arguments;
const invoke = window.__BROVIKA__.invoke;
const e2e = window.__BROVIKA_E2E__;
const now = () => performance.now();
return (async () => {
  for (let first = 0; first < lots; first += 1000) {
    const rows = [];
    for (let i = first; i < Math.min(lots, first + 1000); i++) {
      const data = { bean_id: 1, lot_number: 'B-' + i, weight_balance: 60000, total_weight: 60000 };
      rows.push({ id: 100000 + i, data: JSON.stringify(data), created_at: i, updated_at: i, deleted_at: null });
    }
    await invoke('inventory_upsert_dry_inventory', { rows });
  }
  const listed = await invoke('inventory_dry_inventory_list');
  for (let k = 0; k < events / 2; k++) {
    const lot = listed[(k * 7919) % listed.length];
    await invoke('inventory_lot_writeoff_local', {
      lotLocalUuid: lot.local_uuid,
      weightGrams: 100,
      outboxPayload: JSON.stringify({ weight_grams: 100, reason: null }),
    });
    await invoke('inventory_outbox_enqueue_generic', {
      eventType: 'roast.complete',
      payloadJson: JSON.stringify({ brovika_event_uuid: 'session-' + k, bean_name: 'Bench' }),
      localUuid: 'session-' + k,
    });
  }

  const inventory = e2e.useInventory();
  await inventory.refreshLocal();
  let begin = now();
  await inventory.refreshLocal();
  const reloadMs = now() - begin;

  const release = inventory.holdPasses();
  const connected = await e2e.useConnection().connect(connectionString);
  if (!connected.ok) throw new Error('connect failed: ' + connected.reason);
  // The connection's own cloud refresh, and the one asked for here after it.
  await new Promise((resolve) => setTimeout(resolve, 0));
  await inventory.refresh();

  begin = now();
  release();
  await inventory.passSettled();
  const drainMs = now() - begin;
  const left = (await invoke('inventory_outbox_pending')).length;

  const origin = 'http://' + connectionString.split('@')[1];
  const headers = {
    Authorization: 'Bearer ' + e2e.useConnection().token.value,
    Accept: 'application/json',
    'Content-Type': 'application/json',
  };
  begin = now();
  for (let i = 0; i < events; i++) {
    const reply = await fetch(origin + '/api/bridge/roasts', { method: 'POST', headers, body: '{}' });
    await reply.text();
    await invoke('inventory_outbox_complete', { eventUuid: 'none', cloudId: null, resultJson: '{}' });
  }
  const floorMs = now() - begin;
  return { reloadMs, drainMs, floorMs, left, lots: listed.length };
})();`

const median = (values) =>
  percentile(
    [...values].sort((a, b) => a - b),
    50,
  )

const worker = await startWorker()
const results = []
try {
  for (const delayMs of [0, DELAY_MS]) {
    const runs = []
    for (let r = 0; r < REPEATS; r++) {
      const dir = await makeRunDir()
      const tenant = await startStubTenant()
      // The tenant holds the same lots, so that their write-offs are taken.
      tenant.fixtures.greens = Array.from({ length: LOTS }, (_, i) => ({
        lot_id: 100000 + i,
        bean_id: 1,
        lot_number: `B-${i}`,
        warehouse_location_id: null,
        available_kg: 60,
      }))
      if (delayMs)
        tenant.script(/^\/api\/bridge\/(inventory\/|roasts$)/, { delayMs }, { method: 'POST' })
      let app
      try {
        app = await openApp(worker, dir, {
          timeouts: { pageLoad: 5000, script: 900000, implicit: 0 },
        })
        const run = await app.driver.executeScript(RUN, tenant.connectionString(), LOTS, EVENTS)
        if (run.left !== 0) throw new Error(`${run.left} rows were left queued`)
        runs.push(run)
      } finally {
        await app?.dispose()
        await tenant.close()
        await removeRunDir(dir)
      }
    }
    const drainMs = median(runs.map((r) => r.drainMs))
    const floorMs = median(runs.map((r) => r.floorMs))
    const result = {
      replies: delayMs ? `held ${delayMs} ms` : 'direct',
      lots: runs[0].lots,
      events: EVENTS,
      repeats: REPEATS,
      eventsPerSecond: (EVENTS / drainMs) * 1000,
      floorEventsPerSecond: (EVENTS / floorMs) * 1000,
      drainMs,
      floorMs,
      reloadMs: median(runs.map((r) => r.reloadMs)),
      drainRunsMs: runs.map((r) => r.drainMs),
    }
    results.push(result)
    console.log(
      `${EVENTS} events over ${result.lots} lots, replies ${result.replies}: ` +
        `${result.eventsPerSecond.toFixed(0)} events/s (drain ${drainMs.toFixed(0)} ms; ` +
        `runs ${result.drainRunsMs.map((m) => m.toFixed(0)).join(', ')}); ` +
        `floor ${result.floorEventsPerSecond.toFixed(0)} events/s (${floorMs.toFixed(0)} ms), ` +
        `x${(drainMs / floorMs).toFixed(2)}; one reload of the lists ${result.reloadMs.toFixed(1)} ms`,
    )
  }
} finally {
  await worker.stop()
}
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'outbox.json'), `${JSON.stringify(results, null, 2)}\n`)
