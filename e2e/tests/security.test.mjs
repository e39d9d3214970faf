// The doors a local user or a crash could open, tried against the real program: the inspector's
// remote-access variables, a second start on the same data folder, a snapshot killed half-way,
// and what page script may build at run time.
import assert from 'node:assert/strict'
import { spawn, execFileSync } from 'node:child_process'
import { once } from 'node:events'
import fs from 'node:fs'
import fsp from 'node:fs/promises'
import net from 'node:net'
import path from 'node:path'
import { after, before, describe, test } from 'node:test'
import {
  binary,
  databasePath,
  descendants,
  displayEnv,
  makeRunDir,
  removeRunDir,
  openApp,
  PATIENCE_MS,
  startWorker,
  waitFor,
  waitForEnd,
} from '../support/harness.mjs'

// The environment launch.sh gives the program, for starts that do not go through the driver.
function runEnv(worker, runDir, extra = {}) {
  const home = path.join(runDir, 'home')
  return {
    ...displayEnv(worker.display, worker.keyring.address),
    HOME: home,
    XDG_DATA_HOME: path.join(home, '.local/share'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_PICTURES_DIR: path.join(home, 'Pictures'),
    NO_COLOR: '1',
    ...extra,
  }
}

// Starts the program directly (no --automation); resolves its output and exit status at exit.
function startDirect(env, args = []) {
  const child = spawn(binary, args, { env, stdio: ['ignore', 'pipe', 'pipe'] })
  let output = ''
  child.stdout.on('data', (d) => (output += d))
  child.stderr.on('data', (d) => (output += d))
  const ended = once(child, 'exit').then(([code, signal]) => ({ code, signal, output }))
  return { child, ended, output: () => output }
}

async function stopDirect(run) {
  const processes = [run.child.pid, ...descendants(run.child.pid)]
  if (run.child.exitCode === null) run.child.kill('SIGKILL')
  await run.ended
  await waitForEnd(processes)
}

function commandName(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/comm`, 'utf8').trim()
  } catch {
    return ''
  }
}

function refused(port) {
  return new Promise((resolve) => {
    const socket = net.connect({ host: '127.0.0.1', port })
    socket.once('connect', () => {
      socket.destroy()
      resolve(false)
    })
    socket.once('error', () => resolve(true))
  })
}

async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1')
  await once(server, 'listening')
  const { port } = server.address()
  server.close()
  await once(server, 'close')
  return port
}

function windowsTitled(display, title) {
  try {
    const out = execFileSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], {
      env: { ...process.env, DISPLAY: display },
      encoding: 'utf8',
    })
    return out.split('\n').filter(Boolean).length
  } catch {
    return 0 // xdotool exits 1 when nothing matches
  }
}

// A run folder removed only after every program started in it has ended: the cleanups run last
// in, first out, so a folder goes after what was started in it.
async function runDir(t, cleanups) {
  const dir = await makeRunDir()
  if (cleanups.length === 0)
    t.after(async () => {
      for (const cleanup of cleanups.reverse()) await cleanup()
    })
  cleanups.push(() => removeRunDir(dir))
  return dir
}

describe('doors a local user or a crash could open', () => {
  let worker
  before(async () => {
    worker = await startWorker()
  })
  after(() => worker?.stop())

  test('without --automation the inspector variables open no port and list no page', async (t) => {
    const cleanups = []
    const dir = await runDir(t, cleanups)
    const [http, inspector] = [await freePort(), await freePort()]
    const run = startDirect(
      runEnv(worker, dir, {
        WEBKIT_INSPECTOR_HTTP_SERVER: `127.0.0.1:${http}`,
        WEBKIT_INSPECTOR_SERVER: `127.0.0.1:${inspector}`,
      }),
    )
    cleanups.push(() => stopDirect(run))
    // The servers start with the web context; once the page's web process runs they would listen.
    // (a command name keeps 15 characters)
    await waitFor('the web process', PATIENCE_MS, () =>
      descendants(run.child.pid).some((pid) => commandName(pid).startsWith('WebKitWebProc')),
    )
    await waitFor('the window', PATIENCE_MS, () => windowsTitled(worker.display, 'Brovika') === 1)
    assert.equal(await refused(http), true, `the inspector's HTTP server listens on ${http}`)
    assert.equal(await refused(inspector), true, `the remote inspector listens on ${inspector}`)
    assert.equal(run.child.exitCode, null, run.output())
  })

  test('a second start on the same data folder presents the running window and exits 0; another data folder runs on its own', async (t) => {
    const cleanups = []
    const dir = await runDir(t, cleanups)
    const first = await openApp(worker, dir)
    cleanups.push(() => first.dispose())
    await first.pageReady()
    assert.deepEqual(await first.invoke('settings_set', { key: 'e2e.first', value: 'kept' }), {
      ok: true,
      value: null,
    })

    const second = startDirect(runEnv(worker, dir))
    cleanups.push(() => stopDirect(second))
    const ended = await Promise.race([
      second.ended,
      new Promise((r) => setTimeout(() => r(undefined), PATIENCE_MS).unref()),
    ])
    assert.ok(ended, `the second start is still running:\n${second.output()}`)
    assert.equal(ended.code, 0, ended.output)
    await waitFor('the first program to present its window', PATIENCE_MS, async () =>
      (await first.log()).includes('another start presents the running window'),
    )
    assert.equal(windowsTitled(worker.display, 'Brovika'), 1)
    // The first program's data is intact and it goes on answering.
    assert.deepEqual(await first.invoke('settings_get', { key: 'e2e.first' }), {
      ok: true,
      value: 'kept',
    })
    assert.deepEqual(await first.invoke('settings_set', { key: 'e2e.after', value: '1' }), {
      ok: true,
      value: null,
    })

    const otherDir = await runDir(t, cleanups)
    const other = startDirect(runEnv(worker, otherDir))
    cleanups.push(() => stopDirect(other))
    await waitFor('the program on another data folder to open its window', PATIENCE_MS, () => {
      if (other.child.exitCode !== null) throw new Error(`it ended:\n${other.output()}`)
      return windowsTitled(worker.display, 'Brovika') === 2
    })
  })

  test('a snapshot killed half-way is never listed, and the next start removes what it left', async (t) => {
    const cleanups = []
    const dir = await runDir(t, cleanups)
    const backups = path.join(path.dirname(databasePath(dir)), 'backups')
    const first = await openApp(worker, dir)
    cleanups.push(() => first.dispose())
    // About 150 MB of roasts, built in the page, so that the snapshot takes a while. Roasts are
    // what the page does not read at start, so the restarted page's first calls are not held
    // up behind them.
    for (let i = 0; i < 5; i++) {
      const stored = await first.driver.executeAsyncScript(
        `const [i, done] = arguments;
         const payloadJson = JSON.stringify({ note: String.fromCharCode(97 + i).repeat(30e6) });
         window.__BROVIKA__.invoke('roasts_insert', { localUuid: 'e2e-ballast-' + i, payloadJson })
           .then(() => done(true), (e) => done(String(e)));`,
        i,
      )
      assert.equal(stored, true)
    }
    await first.driver.executeScript(
      `window.__BROVIKA__.invoke('db_backup_create', { reason: 'manual', actor: 'e2e', note: null }); return true`,
    )
    await waitFor(
      'the snapshot to be under way',
      PATIENCE_MS,
      async () => {
        const names = await fsp.readdir(backups).catch(() => [])
        return names.some((n) => n.endsWith('.partial'))
      },
      5,
    )
    const processes = await first.processes()
    process.kill(await first.pid(), 'SIGKILL')
    await waitForEnd(processes)
    await first.dispose()

    const again = await openApp(worker, dir)
    cleanups.push(() => again.dispose())
    // The page's automatic daily snapshot may be listed by now; the killed one never is.
    const listed = await again.call('db_backups_list')
    assert.deepEqual(
      listed.filter((entry) => entry.reason === 'manual'),
      [],
    )
    const files = (await fsp.readdir(backups)).filter((n) => n !== 'manifest.json')
    assert.deepEqual(files.sort(), listed.map((entry) => entry.file).sort())
    assert.match(await again.log(), /removed an unfinished snapshot/)
  })

  test('page script can build no worker from a string and compile no WebAssembly, in no frame', async (t) => {
    const cleanups = []
    const dir = await runDir(t, cleanups)
    const app = await openApp(worker, dir)
    cleanups.push(() => app.dispose())
    await app.pageReady()
    const outcome = await app.driver.executeAsyncScript(`
      const done = arguments[0];
      const result = {};
      // the smallest module: magic number and version
      const bytes = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0]);
      const compile = (w) => !w || typeof w.WebAssembly === 'undefined'
        ? Promise.resolve('absent')
        : w.WebAssembly.compile(bytes).then(() => 'compiled', () => 'refused');
      const wasm = compile(window);
      // A frame of the page's own origin is a second global with its own WebAssembly.
      const blank = document.createElement('iframe');
      document.body.appendChild(blank);
      const inBlank = compile(window[0]);
      // A frame whose document the script writes itself; a srcdoc frame is refused by the
      // frame policy without any event to wait for.
      const written = document.createElement('iframe');
      document.body.appendChild(written);
      written.contentDocument.open();
      written.contentDocument.write('<p>x</p>');
      written.contentDocument.close();
      const inWritten = compile(written.contentWindow);
      // A refused worker may say so only through the policy's report, so that ends it too.
      const refused = new Promise((resolve) =>
        document.addEventListener('securitypolicyviolation', (e) => {
          if (e.effectiveDirective === 'worker-src') resolve();
        }));
      const worker = new Promise((resolve) => {
        refused.then(() => resolve('refused'));
        try {
          const url = URL.createObjectURL(new Blob(['postMessage(6 * 7)'], { type: 'text/javascript' }));
          const w = new Worker(url);
          w.onmessage = () => resolve('ran');
          w.onerror = () => resolve('refused');
        } catch (e) {
          resolve('refused');
        }
      });
      Promise.all([wasm, inBlank, inWritten, worker]).then(([w, b, f, k]) =>
        done({ wasm: w, blankFrame: b, writtenFrame: f, worker: k }));`)
    assert.notEqual(outcome.wasm, 'compiled')
    assert.notEqual(outcome.blankFrame, 'compiled', JSON.stringify(outcome))
    assert.notEqual(outcome.writtenFrame, 'compiled', JSON.stringify(outcome))
    assert.equal(outcome.worker, 'refused')
  })
})
