// The live cockpit's chart in the real web view, fed by the real devices: the cockpit open and
// roasting, three lanes shown, a 7,200-point reference curve, 7,200 samples held (filled through
// the page's hook, charged at the first). Samples then arrive as in use: from a native acquisition
// session through the hardware store into the live store, the chart redrawn from its feed.
//
// 1 Hz: the TC4 stand-in behind a pty, read by the native driver (a TC4 acquisition profile,
//   readIntervalMs 1000) for N samples. Per sample: the append (the store's append with the
//   chart's snapshot of the curve, taken in the same task once 900 ms have passed: from the push
//   into the list to the end of the event's dispatch); per redraw: the option build (from the end
//   of the task's append, or from the start of the feed's deferred refresh, to the curves' draw,
//   the chart library's setOption included where its part changed), the curves' draw on their
//   canvas and the wait for the next animation frame; beside it each setOption's time. And "pty
//   line written → point painted": the stand-in logs the wall-clock time it wrote each answer line,
//   each with its own bean temperature, which names its sample in the page; a point counts as
//   painted once a draw whose newest point is that sample (or a later one) has had its animation
//   frame and the rendering task after it. Both clocks are performance.timeOrigin + performance.now(), the
//   wall clock at sub-millisecond precision in node (WebKit's page clock steps by 1 ms, so a
//   line's way to its append can read a millisecond short).
// 20 Hz: the Simulator device connected as Preferences connects it (a trial read names its
//   channels, BT and ET get their roles, the profile is saved, made active and started) at
//   readIntervalMs 50, for DURATION seconds: redraws (the curves' draws) per 900 ms and their cost,
//   the per-sample append cost and the main thread's busy share: the CPU time of the web
//   process's main thread over the wall time, and beside it the whole web process's (its
//   compositor and painting threads too). The same with the simulator stopped, in the same run,
//   is the floor.
// RSS and PSS of the web process (WebKit gives no heap figure): the cockpit empty, with 7,200
//   samples drawn, and after a further 7,200 (through the page's hook); each the lowest of six
//   readings a second apart, each growth taken within its run.
//
// The page is measured through wrappers the script installs (nothing in the program changes):
// the curves' draw and the echarts instance's setOption (found through the component tree), the list's push, a
// listener of its own on the sample event (after the hardware store's) and, for timers set during
// an append, setTimeout.
//
//   node bench/live/chart.mjs        (from the repository; e2e/node_modules must be installed;
//                                     socat on the PATH)
//
// BROVIKA_BINARY overrides build/src/brovika; N the 1 Hz samples per run (default 120), RUNS the
// repeats (default 1, medians printed), DURATION the 20 Hz seconds (default 60). A run takes about
// N + DURATION + 30 seconds (3.5 minutes at the defaults, start-up included). Writes
// bench/out/live-chart.json, with every redraw's timings.
import fs from 'node:fs'
import path from 'node:path'
import { makeRunDir, openApp, removeRunDir, startWorker } from '../../e2e/support/harness.mjs'
import { goTo, inPage, until } from '../../e2e/support/screens.mjs'
import { tc4Port } from '../../e2e/support/tc4-port.mjs'
import { outDir, percentile } from '../support/bare_window.mjs'
import { mainThreadMs, webMemory, webProcessMs } from '../support/web_process.mjs'

const N = Number(process.env.N || 120)
const RUNS = Number(process.env.RUNS || 1)
const DURATION = Number(process.env.DURATION || 60)
const HELD = 7200
// The stand-in's bean temperatures: one a line, each its own, above every filled sample's.
const BT_FROM = 220
const btOfLine = (k) => BT_FROM + k / 10
const key = (bt) => Math.round(bt * 10)

// A reference roast of 7,200 points, stored and chosen as the target.
function ghostRecord() {
  const samples = []
  for (let t = 0; t < HELD; t++) {
    const s = t / 10
    samples.push({ t: s, bt: 90 + s * 0.2, et: 180 + s * 0.1, gas: 60, fan: 40, drum: 56 })
  }
  return {
    samples,
    events: [
      { type: 'charge', time_seconds: 0 },
      { type: 'dryEnd', time_seconds: 250 },
      { type: 'firstCrackStart', time_seconds: 520 },
      { type: 'drop', time_seconds: 700 },
    ],
  }
}

// In the page: the sample maker and the timing helpers every script shares.
const PRELUDE = `
const e2e = window.__BROVIKA_E2E__;
const now = () => performance.now();
window.__bench ??= { next: 0 };
const sample = () => {
  const t = window.__bench.next++;
  return { timestampMs: Date.now(), elapsedSeconds: t, btC: 150 + (t % 600) * 0.1, etC: 220,
    rorCPerMin: 8, gasPct: 60, fanPct: 40, drumRpm: 56, inletC: null, stackC: null, damperPct: null, state: 3 };
};`

// Charges at the first sample (so the whole store is the roast) and fills it to `held`.
const FILL = `${PRELUDE}
return (async () => {
const frame = () => new Promise((r) => requestAnimationFrame(() => r()));
const [count, charge] = arguments;
if (charge) { e2e.appendLiveSample(sample()); e2e.useRoastSession().recordEvent('charge'); }
for (let k = charge ? 1 : 0; k < count; k++) e2e.appendLiveSample(sample());
await frame(); await frame();
return e2e.useLiveRoast().samples.value.length;
})()`

// The timing wrappers, installed once the cockpit's chart and the filled list exist (again for a
// new chart or list). While window.__bench.on, every sample event, draw and setOption is recorded.
const INSTRUMENT = `${PRELUDE}
const B = window.__bench;
B.appends = []; B.redraws = []; B.setOptions = []; B.on = false;
if (!B.base) {
  const base = (B.base = { pushAt: null, inAppend: false, mark: null, paints: [] });
  // A mark lives until the task that set it ends: a message posted now runs after its microtasks.
  const clearer = new MessageChannel();
  clearer.port1.onmessage = () => { base.mark = null; };
  base.setMark = (kind, t) => { base.mark = { kind, t }; clearer.port2.postMessage(0); };
  // The task after an animation frame runs once that frame's rendering is done.
  const painter = new MessageChannel();
  painter.port1.onmessage = () => { const rec = base.paints.shift(); if (rec) rec.painted = now(); };
  base.painter = painter;
  // Listeners run in the order they subscribed: this one after the hardware store's.
  window.__BROVIKA__.listen('roast:tick', (p) => {
    const end = now();
    const start = base.pushAt;
    base.pushAt = null;
    base.inAppend = false;
    if (!B.on) return;
    // Its time on the chart's axis: the drawn lines are smoothed, their times are not.
    const t = base.list.at(-1).elapsedSeconds - (e2e.useRoastSession().chargeDriverElapsed.value ?? 0);
    B.appends.push({ start, end, bt: p.btC, t });
    base.setMark('append', end);
    B.onAppend?.(B.appends.length);
  });
  // The feed's deferred refresh is a timer set during an append: its task's start is marked.
  const setTimer = window.setTimeout;
  window.setTimeout = function (fn, ms, ...rest) {
    if (base.inAppend && typeof fn === 'function') {
      const inner = fn;
      fn = function (...args) { base.setMark('timer', now()); return inner.apply(this, args); };
    }
    return setTimer.call(window, fn, ms, ...rest);
  };
}
const base = B.base;
const list = (base.list = e2e.useLiveRoast().samples.value);
if (!Object.prototype.hasOwnProperty.call(list, 'push')) {
  const push = Array.prototype.push;
  Object.defineProperty(list, 'push', { configurable: true, writable: true, enumerable: false,
    value: function (...items) { base.pushAt = now(); base.inAppend = true; return push.apply(this, items); } });
}
// The cockpit's chart, through the tree from the app's root vnode: the curves' overlay, which
// draws each redraw, and the chart library's instance, handed an option only when the grids,
// axes, markers or reference change.
const found = { overlay: [], chart: [] };
const walk = (v) => {
  if (!v || typeof v !== 'object') return;
  const c = v.component;
  if (c) {
    const inCockpit = c.vnode.el?.closest?.('.cockpit');
    if (c.exposed && inCockpit && 'overlay' in c.exposed) found.overlay.push(c.exposed.overlay);
    if (c.exposed && inCockpit && 'chart' in c.exposed) found.chart.push(c.exposed.chart);
    walk(c.subTree);
    return;
  }
  if (v.suspense) walk(v.suspense.activeBranch);
  if (Array.isArray(v.children)) for (const child of v.children) walk(child);
};
walk(document.querySelector('#app')._vnode);
if (found.overlay.length !== 1 || found.chart.length !== 1 || !found.chart[0])
  return 'charts in the cockpit: ' + found.overlay.length + ' overlays, ' + found.chart.length + ' instances';
const overlay = found.overlay[0];
if (!Object.prototype.hasOwnProperty.call(overlay, '__bench')) {
  overlay.__bench = true;
  const draw = overlay.draw;
  overlay.draw = function (lines, ...rest) {
    const mark = base.mark;
    const start = now();
    const out = draw.call(this, lines, ...rest);
    const end = now();
    if (B.on) {
      const t = lines?.find?.((l) => l.id === 's-bt')?.points?.at(-1)?.[0] ?? null;
      const rec = { kind: mark?.kind ?? null, from: mark?.t ?? null, setStart: start, setEnd: end, t, frame: null, painted: null };
      B.redraws.push(rec);
      requestAnimationFrame(() => { rec.frame = now(); base.paints.push(rec); base.painter.port2.postMessage(0); });
    }
    return out;
  };
}
const chart = found.chart[0];
if (!Object.prototype.hasOwnProperty.call(chart, 'setOption')) {
  const setOption = chart.setOption;
  chart.setOption = function (...args) {
    const start = now();
    const out = setOption.apply(this, args);
    if (B.on) B.setOptions.push(now() - start);
    return out;
  };
}
return e2e.useUnits().tempUnit.value;`

// Records until `count` samples have come (or `timeoutMs` passed), then stops the session.
const ONE_HZ = `${PRELUDE}
return (async () => {
const [profile, count, timeoutMs] = arguments;
const B = window.__bench;
B.base.pushAt = null; B.base.inAppend = false;
B.appends = []; B.redraws = []; B.setOptions = []; B.on = true;
const enough = new Promise((resolve) => {
  B.onAppend = (n) => { if (n >= count) resolve(true); };
  setTimeout(() => resolve(false), timeoutMs);
});
await e2e.useHardware().start(profile);
const complete = await enough;
B.onAppend = null;
await e2e.useHardware().stop();
// The last redraws get their frames.
await new Promise((r) => setTimeout(r, 1500));
B.on = false;
return { complete, appends: B.appends, redraws: B.redraws, setOptions: B.setOptions, timeOrigin: performance.timeOrigin,
  clockSkew: performance.timeOrigin + performance.now() - Date.now(), status: e2e.useHardware().status.value };
})()`

// With a profile, the session runs meanwhile; without, the same wait is the floor.
const TWENTY_HZ = `${PRELUDE}
return (async () => {
const [seconds, profile] = arguments;
const B = window.__bench;
B.base.pushAt = null; B.base.inAppend = false;
B.appends = []; B.redraws = []; B.setOptions = []; B.on = true;
if (profile) await e2e.useHardware().start(profile);
const fed = now();
await new Promise((r) => setTimeout(r, seconds * 1000));
if (profile) await e2e.useHardware().stop();
const feeding = now() - fed;
await new Promise((r) => setTimeout(r, 500));
B.on = false;
return { feeding, appends: B.appends, redraws: B.redraws, setOptions: B.setOptions };
})()`

// The Simulator profile as Preferences connects it: a trial read names the channels (added
// without a role), BT and ET take theirs, and the edited copy is saved, made active and started.
const SIMULATOR = `${PRELUDE}
return (async () => {
const [interval] = arguments;
const hw = e2e.useHardware();
const profile = structuredClone((await hw.presets()).find((p) => p.id === 'default'));
const trial = await hw.test(profile);
if (!trial.ok) return 'the trial read failed: ' + trial.error;
const known = new Set(profile.channels.map((c) => c.channelId));
for (const s of trial.samples) {
  if (known.has(s.channelId)) continue;
  known.add(s.channelId);
  profile.channels.push({ channelId: s.channelId, channelName: s.channelName, metric: null,
    calibrationOffset: 0, calibrationSlope: 1, probeType: 'k' });
}
for (const c of profile.channels) if (c.channelId === 'bt' || c.channelId === 'et') c.metric = c.channelId;
if (profile.channels.filter((c) => c.metric === 'bt' || c.metric === 'et').length !== 2) return 'no bt and et channels: ' + JSON.stringify(profile.channels);
profile.readIntervalMs = interval;
profile.id = 'bench-simulator';
profile.name = 'Simulator (mine)';
const list = hw.loadProfiles().filter((p) => p.id !== profile.id);
await hw.saveProfiles([...list, profile]);
await hw.setActiveProfileId(profile.id);
return profile;
})()`

function stats(values) {
  const sorted = values.filter((v) => Number.isFinite(v)).sort((a, b) => a - b)
  return {
    n: sorted.length,
    mean: sorted.reduce((a, b) => a + b, 0) / Math.max(1, sorted.length),
    p50: percentile(sorted, 50),
    p95: percentile(sorted, 95),
    max: sorted.at(-1),
  }
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)]

async function busyRun(app, pid, script, ...args) {
  const cpu = mainThreadMs(pid)
  const all = webProcessMs(pid)
  const start = Date.now()
  const result = await app.driver.executeScript(script, ...args)
  return {
    ...result,
    busy: mainThreadMs(pid) - cpu,
    allBusy: webProcessMs(pid) - all,
    wall: Date.now() - start,
  }
}

// The lowest of six readings a second apart, RSS and PSS each: garbage the page's collector has
// not yet returned is not memory the chart holds.
async function settledMemory(app, pid) {
  const lowest = { rssKiB: Infinity, pssKiB: Infinity }
  for (let k = 0; k < 6; k++) {
    await app.driver.executeScript('return new Promise((r) => setTimeout(r, 1000))')
    const now = webMemory(pid)
    for (const key of Object.keys(lowest)) lowest[key] = Math.min(lowest[key], now[key])
  }
  return lowest
}

async function openCockpit(app) {
  await inPage(app, "e2e.useAppMode().setLiveState('active'); return null")
  await until(app, 'the cockpit', "return !!document.querySelector('.cockpit .roast-chart canvas')")
}

async function instrument(app) {
  const unit = await app.driver.executeScript(INSTRUMENT)
  if (unit !== 'celsius') throw new Error(`the page could not be measured: ${unit}`)
}

// The redraw's parts, for the redraws with a known start.
function redrawParts(redraws) {
  const timed = redraws.filter((r) => r.from !== null && r.frame !== null)
  return {
    build: timed.map((r) => r.setStart - r.from),
    draw: timed.map((r) => r.setEnd - r.setStart),
    frame: timed.map((r) => r.frame - r.setEnd),
    work: timed.map((r) => r.setEnd - r.from),
    // Redraws whose newest point is the one the redraw before drew: something other than the
    // feed's snapshot asked for them.
    sameNewest: redraws.filter((r, i) => i > 0 && r.t === redraws[i - 1].t).length,
    byKind: Object.fromEntries(
      ['append', 'timer', null].map((k) => [String(k), redraws.filter((r) => r.kind === k).length]),
    ),
  }
}

// Each logged line's way to the screen: matched by its bean temperature to its append, and by the
// append's time on the chart to the first painted redraw whose newest point is that one or later.
function lineToPaint(written, page) {
  const appendOf = new Map(page.appends.map((a) => [key(a.bt), a]))
  const painted = page.redraws
    .filter((r) => r.t !== null && r.painted !== null)
    .sort((a, b) => a.painted - b.painted)
  const out = []
  for (const { bt, at } of written) {
    const append = appendOf.get(key(bt))
    if (!append) continue
    const redraw = painted.find((r) => r.t >= append.t - 1e-6 && r.setStart >= append.end)
    out.push({
      bt,
      written: at,
      toAppend: page.timeOrigin + (append.start ?? append.end) - at,
      toPainted: redraw ? page.timeOrigin + redraw.painted - at : null,
    })
  }
  return out
}

function readLog(file) {
  return fs
    .readFileSync(file, 'utf8')
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [bt, at] = line.split(' ').map(Number)
      return { bt, at }
    })
}

const load = () => fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ')

const began = Date.now()
const worker = await startWorker()
const dir = await makeRunDir()
let app
const boards = []
const results = { N, RUNS, DURATION, oneHz: [], twentyHz: [], floor: [], memory: [], load: [] }
try {
  app = await openApp(worker, dir, { timeouts: { pageLoad: 30000, script: 900000, implicit: 0 } })
  await app.confirmBetaNotice()
  await app.click('[data-test=use-offline]')
  await app.shown('[data-test=page-title]')
  const pid = Number(await app.pid())
  await app.invoke('roasts_insert', {
    localUuid: 'bench-ghost',
    payloadJson: JSON.stringify(ghostRecord()),
  })
  await goTo(app, 'live')
  const presets = await app.call('hardware_presets')
  const simulator = await app.driver.executeScript(SIMULATOR, 50)
  if (typeof simulator === 'string') throw new Error(`the simulator: ${simulator}`)

  for (let run = 0; run < RUNS; run++) {
    const loadAtStart = load()
    await inPage(
      app,
      'e2e.useRoastSession().reset(); (window.__bench ??= {}).next = 0; return null',
    )
    await openCockpit(app)
    await inPage(
      app,
      "return e2e.useRoastTarget().select({ kind: 'roast', localUuid: 'bench-ghost', name: 'Ghost' }).then(() => e2e.useRoastTarget().ghost.value?.timex.length ?? 0)",
    ).then((points) => {
      if (points !== HELD) throw new Error(`the reference has ${points} points`)
    })
    const empty = await settledMemory(app, pid)
    const held = await app.driver.executeScript(FILL, HELD, true)
    if (held !== HELD) throw new Error(`the store holds ${held}`)
    const full = await settledMemory(app, pid)
    await instrument(app)

    // 1 Hz from the stand-in behind a pty.
    const port = path.join(dir, `tc4-${run}`)
    const log = path.join(dir, `tc4-${run}.log`)
    const curve = Array.from({ length: N + 120 }, (_, k) => btOfLine(k))
    const board = await tc4Port(port, { dir, curve, log })
    boards.push(board)
    const profile = structuredClone(presets.find((p) => p.id === 'preset:tc4_artisan'))
    profile.serial.port = port
    profile.readIntervalMs = 1000
    const page = await app.driver.executeScript(ONE_HZ, profile, N, N * 1000 + 60000)
    board.kill()
    if (!page.complete)
      throw new Error(
        `the cockpit got ${page.appends.length} of ${N} samples from the TC4 session ` +
          `(status ${JSON.stringify(page.status)}, ${readLog(log).length} lines written)`,
      )
    // An event whose sample the live store did not take (no push in its dispatch) is a fault.
    const missed = page.appends.filter((a) => a.start === null).length
    if (missed > 0) throw new Error(`${missed} of ${N} TC4 samples did not reach the live store`)
    const lines = lineToPaint(readLog(log), page)
    results.oneHz.push({
      append: page.appends.map((a) => (a.start === null ? NaN : a.end - a.start)),
      redraw: redrawParts(page.redraws),
      setOptions: page.setOptions,
      lines,
      clockSkew: page.clockSkew,
      samples: page.appends.length,
      redraws: page.redraws.length,
      redrawList: page.redraws,
    })

    // 20 Hz from the simulator, after the floor with it stopped.
    const floor = await busyRun(app, pid, TWENTY_HZ, Math.min(10, DURATION), null)
    results.floor.push({ busy: floor.busy, allBusy: floor.allBusy, wall: floor.wall })
    const fast = await busyRun(app, pid, TWENTY_HZ, DURATION, simulator)
    if (fast.appends.length < DURATION * 10)
      throw new Error(`the simulator fed ${fast.appends.length} samples in ${DURATION} s`)
    if (fast.appends.some((a) => a.start === null))
      throw new Error('simulator samples did not reach the live store')
    results.twentyHz.push({
      setOptions: fast.setOptions,
      busy: fast.busy,
      allBusy: fast.allBusy,
      wall: fast.wall,
      feeding: fast.feeding,
      samples: fast.appends.length,
      append: fast.appends.map((a) => (a.start === null ? NaN : a.end - a.start)),
      redraws: fast.redraws.length,
      redrawList: fast.redraws,
      redraw: redrawParts(fast.redraws),
    })

    await app.driver.executeScript(FILL, HELD, false)
    const further = await settledMemory(app, pid)
    const count = await inPage(app, 'return e2e.useLiveRoast().samples.value.length')
    results.memory.push({ empty, full, further, heldAfter: count })
    results.load.push({ start: loadAtStart, end: load() })
  }
} finally {
  for (const b of boards) b.kill()
  await app?.dispose()
  await worker.stop()
  await removeRunDir(dir)
}
results.seconds = (Date.now() - began) / 1000

const ms = (x) => (x === undefined ? '    n/a' : x.toFixed(2).padStart(7))
const mib = (kib) => (kib / 1024).toFixed(1)
// The median over runs of a percentile of each run's list.
const over = (runs, pick, k) => median(runs.map((r) => stats(pick(r))[k]))
const row = (label, runs, pick) =>
  console.log(
    `  ${label.padEnd(31)} p50 ${ms(over(runs, pick, 'p50'))} ms  p95 ${ms(over(runs, pick, 'p95'))} ms` +
      `  mean ${ms(over(runs, pick, 'mean'))} ms  (${median(runs.map((r) => stats(pick(r)).n))} timed)`,
  )

const one = results.oneHz
console.log(
  `1 Hz from the TC4 stand-in, ${HELD} held, three lanes, ${HELD}-point reference; ` +
    `medians of ${RUNS} run(s) of ${N} samples (${median(one.map((r) => r.redraws))} redraws):`,
)
row('append + snapshot', one, (r) => r.append)
row('redraw: option build', one, (r) => r.redraw.build)
row('redraw: curves drawn', one, (r) => r.redraw.draw)
row('chart library setOption', one, (r) => r.setOptions)
row('redraw: to the next frame', one, (r) => r.redraw.frame)
row('pty line written → append', one, (r) => r.lines.map((l) => l.toAppend))
row('pty line written → painted', one, (r) => r.lines.map((l) => l.toPainted ?? NaN))
console.log(
  `  redraws started by: ${one.map((r) => JSON.stringify(r.redraw.byKind)).join(' ')}, ` +
    `with the same newest point as the one before: ${one.map((r) => r.redraw.sameNewest).join(', ')}; ` +
    `page clock − Date.now() ${one.map((r) => r.clockSkew.toFixed(2)).join(', ')} ms`,
)

const fast = results.twentyHz
const share = (r) => (100 * r.busy) / r.wall
const allShare = (r) => (100 * r.allBusy) / r.wall
console.log(
  `20 Hz from the simulator for ${DURATION} s (${median(fast.map((r) => r.samples))} samples, ` +
    `${median(fast.map((r) => r.redraws))} redraws):`,
)
console.log(
  `  main thread busy ${median(fast.map(share)).toFixed(1)} %  (simulator stopped, ` +
    `${median(results.floor.map(share)).toFixed(1)} %)   redraws per 900 ms ` +
    `${median(fast.map((r) => r.redraws / (r.feeding / 900))).toFixed(2)}`,
)
console.log(
  `  web process, every thread ${median(fast.map(allShare)).toFixed(1)} % of a core  (simulator ` +
    `stopped, ${median(results.floor.map(allShare)).toFixed(1)} %)`,
)
row('per sample: append + snapshot', fast, (r) => r.append)
row('redraw: snapshot + option build', fast, (r) => r.redraw.build)
row('redraw: curves drawn', fast, (r) => r.redraw.draw)
row('redraw: build + draw', fast, (r) => r.redraw.work)
row('chart library setOption', fast, (r) => r.setOptions)
row('redraw: to the next frame', fast, (r) => r.redraw.frame)
console.log(
  `  redraws started by: ${fast.map((r) => JSON.stringify(r.redraw.byKind)).join(' ')}, ` +
    `with the same newest point as the one before: ${fast.map((r) => r.redraw.sameNewest).join(', ')}`,
)

// Each growth is taken within its run, then the median of the runs: the runs' baselines move
// more than the chart holds. RSS first: a PSS moves as other WebKit processes on the machine
// come and go (they share its libraries).
const signed = (kib) => `${kib < 0 ? '−' : '+'}${mib(Math.abs(kib))}`
for (const [name, key] of [
  ['RSS', 'rssKiB'],
  ['PSS', 'pssKiB'],
]) {
  const at = (when) => median(results.memory.map((m) => m[when][key]))
  const grew = (from, to) => median(results.memory.map((m) => m[to][key] - m[from][key]))
  console.log(
    `web process ${name}: empty cockpit ${mib(at('empty'))} MiB, ${HELD} drawn ${signed(grew('empty', 'full'))} MiB, ` +
      `a further ${HELD} ${signed(grew('full', 'further'))} MiB (medians of each run's growth)`,
  )
}
console.log(
  `samples held after the further fill: ${median(results.memory.map((m) => m.heldAfter))}`,
)
console.log(
  `load average (1, 5, 15 min) per run at start → end: ${results.load.map((l) => `${l.start} → ${l.end}`).join('; ')}; ` +
    `${results.seconds.toFixed(0)} s in all`,
)
fs.mkdirSync(outDir, { recursive: true })
fs.writeFileSync(path.join(outDir, 'live-chart.json'), `${JSON.stringify(results, null, 2)}\n`)
