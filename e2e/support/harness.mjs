// Drives the real program in its real window. Each test file runs in its own process (a worker of
// Node's test runner) and gets its own Xvfb, its own D-Bus session with an unlocked keyring, and
// its own WebKitWebDriver, all started here and killed by PID when the worker ends. Each session
// gets a fresh data folder.
import { spawn } from 'node:child_process'
import { once } from 'node:events'
import fs from 'node:fs'
import fsp from 'node:fs/promises'
import net from 'node:net'
import os from 'node:os'
import path from 'node:path'
import { after, before } from 'node:test'
import { fileURLToPath } from 'node:url'
import { Builder, By } from 'selenium-webdriver'
import { startKeyring } from './keyring.mjs'

const here = path.dirname(fileURLToPath(import.meta.url))
export const repoRoot = path.resolve(here, '../..')
export const launcher = path.join(here, 'launch.sh')
export const binary = path.resolve(
  process.env.BROVIKA_BINARY || path.join(repoRoot, 'build/src/brovika'),
)
export const APP_URL = 'app://main/index.html'

/** The version the program was built with, read from its build folder's generated header. */
export function builtVersion() {
  const header = path.resolve(binary, '../../src/core/generated/core/version.hpp')
  const found = /kVersion = "([^"]+)"/.exec(fs.readFileSync(header, 'utf8'))
  if (!found) throw new Error(`no version in ${header}`)
  return found[1]
}
// Must equal the application-info name the program gives WebKit under --automation.
const BROWSER_NAME = 'brovika'

/**
 * How long a test waits for a condition (a page, an element, a file, a row) before it calls it
 * missing. Long enough for a machine busy with other work: a passing test never waits it out.
 */
export const PATIENCE_MS = 30000

const TIMEOUTS = { pageLoad: PATIENCE_MS, script: 2 * PATIENCE_MS, implicit: 0 }
const START_TIMEOUT_MS = PATIENCE_MS
const EXIT_TIMEOUT_MS = PATIENCE_MS

// Children of this worker, killed by PID however the worker ends.
const children = new Set()
function track(child) {
  children.add(child)
  child.once('exit', () => children.delete(child))
  return child
}
// Daemons that are not our children (they outlive the starter that forked them).
const daemons = new Set()
function trackPid(pid) {
  daemons.add(pid)
}
function killChildren() {
  for (const pid of [...[...children].map((c) => c.pid), ...daemons]) {
    try {
      process.kill(pid, 'SIGKILL')
    } catch {
      // already gone
    }
  }
  children.clear()
  daemons.clear()
}
process.once('exit', killChildren)
for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => {
    killChildren()
    process.exit(128 + os.constants.signals[signal])
  })
}

function tail(text, lines = 40) {
  return text.split('\n').slice(-lines).join('\n')
}

// Checks again after a pause that grows to a quarter of a second: a quick change is still seen
// at once, and a long wait (a roast played in real time) does not keep the page answering forty
// scripts a second, CPU that the tests beside it on a loaded machine need.
export async function waitFor(what, timeoutMs, check, intervalMs = 25) {
  const deadline = Date.now() + timeoutMs
  const longest = Math.max(intervalMs, 250)
  for (let pause = intervalMs; ; pause = Math.min(pause * 1.5, longest)) {
    const value = await check()
    if (value !== undefined && value !== false) return value
    if (Date.now() > deadline)
      throw new Error(`timed out after ${timeoutMs} ms waiting for ${what}`)
    await new Promise((resolve) => setTimeout(resolve, pause))
  }
}

// Xvfb picks a free display itself and reports it on fd 3 once it accepts clients.
async function startXvfb(screen) {
  const xvfb = track(
    // -noreset: the server otherwise resets when its last client leaves, and a program started in
    // that moment cannot open the display.
    spawn(
      'Xvfb',
      ['-displayfd', '3', '-screen', '0', `${screen}x24`, '-nolisten', 'tcp', '-noreset'],
      {
        stdio: ['ignore', 'ignore', 'pipe', 'pipe'],
      },
    ),
  )
  let stderr = ''
  xvfb.stderr.on('data', (d) => (stderr += d))
  let reported = ''
  const display = await new Promise((resolve, reject) => {
    const timer = setTimeout(
      () => reject(new Error(`Xvfb did not start:\n${tail(stderr)}`)),
      START_TIMEOUT_MS,
    )
    xvfb.stdio[3].on('data', (d) => {
      reported += d
      if (reported.includes('\n')) {
        clearTimeout(timer)
        resolve(`:${reported.trim()}`)
      }
    })
    xvfb.once('error', (e) => {
      clearTimeout(timer)
      reject(new Error(`cannot run Xvfb: ${e.message}`))
    })
    xvfb.once('exit', (code) => {
      clearTimeout(timer)
      reject(new Error(`Xvfb exited with ${code}:\n${tail(stderr)}`))
    })
  })
  return { display, process: xvfb }
}

async function freePort() {
  const server = net.createServer()
  server.listen(0, '127.0.0.1')
  await once(server, 'listening')
  const { port } = server.address()
  server.close()
  await once(server, 'close')
  return port
}

// Environment the driver, and so the program, inherits: the worker's display and session bus,
// and `extra` (a worker's own locale or input method) over the rest.
export function displayEnv(display, busAddress, extra = {}) {
  const env = {
    ...process.env,
    ...extra,
    DISPLAY: display,
    GDK_BACKEND: 'x11',
    NO_AT_BRIDGE: '1',
    BROVIKA_BINARY: binary,
  }
  delete env.WAYLAND_DISPLAY
  delete env.DBUS_SESSION_BUS_ADDRESS
  if (busAddress) env.DBUS_SESSION_BUS_ADDRESS = busAddress
  return env
}

async function startDriver(display, busAddress, extra) {
  let lastError
  // The free port can be taken between the probe and the driver's bind: try a few.
  for (let attempt = 0; attempt < 3; attempt++) {
    const port = await freePort()
    const driver = track(
      spawn('WebKitWebDriver', [`--port=${port}`, '--replace-on-new-session'], {
        env: displayEnv(display, busAddress, extra),
        stdio: ['ignore', 'pipe', 'pipe'],
      }),
    )
    let output = ''
    driver.stdout.on('data', (d) => (output += d))
    driver.stderr.on('data', (d) => (output += d))
    let exited = false
    driver.once('exit', () => (exited = true))
    driver.once('error', (e) => {
      exited = true
      output += `cannot run WebKitWebDriver: ${e.message}`
    })
    const url = `http://127.0.0.1:${port}`
    try {
      await waitFor('WebKitWebDriver to answer', START_TIMEOUT_MS, async () => {
        if (exited) throw new Error(`WebKitWebDriver exited:\n${tail(output)}`)
        try {
          const res = await fetch(`${url}/status`)
          return res.ok
        } catch {
          return false
        }
      })
      return { url, process: driver, output: () => output }
    } catch (e) {
      lastError = e
      killPid(driver.pid)
    }
  }
  throw lastError
}

function killPid(pid, signal = 'SIGKILL') {
  try {
    process.kill(pid, signal)
  } catch {
    // already gone
  }
}

function alive(pid) {
  try {
    process.kill(pid, 0)
    return true
  } catch {
    return false
  }
}

/** The processes below `pid` (its WebKit processes among them), read from /proc. */
export function descendants(pid) {
  const parentOf = new Map()
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue
    try {
      const stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8')
      // the command name may hold blanks and parentheses: the fields start after the last ')'
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ')
      parentOf.set(Number(entry), Number(fields[1]))
    } catch {
      // gone meanwhile
    }
  }
  const found = []
  const wanted = new Set([pid])
  for (let grew = true; grew;) {
    grew = false
    for (const [child, parent] of parentOf) {
      if (wanted.has(parent) && !wanted.has(child)) {
        wanted.add(child)
        found.push(child)
        grew = true
      }
    }
  }
  return found
}

/**
 * Waits until every process of `pids` has ended; those still there after `graceMs` are killed.
 * A run folder is removed only after this, so no process writes into it while it goes.
 */
export async function waitForEnd(pids, graceMs = EXIT_TIMEOUT_MS) {
  // A zombie has ended; only its parent's wait is missing.
  const running = (pid) => {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8')
      return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z'
    } catch {
      return false
    }
  }
  const left = () => pids.filter(running)
  try {
    await waitFor('the program and its WebKit processes to end', graceMs, () => left().length === 0)
  } catch {
    for (const pid of left()) killPid(pid)
    await waitFor('killed processes to end', graceMs, () => left().length === 0)
  }
}

/**
 * Starts this worker's Xvfb, session bus with its keyring, and WebKitWebDriver. Every program the
 * worker starts shares that keyring, so a restarted program finds the credentials the previous
 * run stored; `keyring.items()` lists what it holds. `env` is added to the programs' environment;
 * `screen` is the display's size.
 */
export async function startWorker({ env, screen = '1600x1000' } = {}) {
  if (!fs.existsSync(binary)) {
    throw new Error(`no program at ${binary}: build it first (scripts/build) or set BROVIKA_BINARY`)
  }
  const dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-worker-'))
  const started = []
  const stopAll = async () => {
    for (const stop of started.reverse()) await stop()
    await removeRunDir(dir)
  }
  try {
    const xvfb = await startXvfb(screen)
    started.push(() => stopChild(xvfb.process))
    const keyring = await startKeyring({ trackPid })
    started.push(() => keyring.stop())
    const driver = await startDriver(xvfb.display, keyring.address, env)
    started.push(() => stopChild(driver.process))
    return {
      display: xvfb.display,
      url: driver.url,
      driverOutput: driver.output,
      keyring,
      stop: stopAll,
    }
  } catch (e) {
    await stopAll()
    throw e
  }
}

async function stopChild(child) {
  if (child.exitCode === null && child.signalCode === null) {
    const gone = once(child, 'exit')
    killPid(child.pid, 'SIGTERM')
    await Promise.race([gone, new Promise((r) => setTimeout(r, 3000).unref())])
    if (child.exitCode === null && child.signalCode === null) killPid(child.pid)
  }
}

/**
 * A fresh folder for one program's data: DIR/home is its HOME. Given the test context, it is
 * removed after the test (kept when BROVIKA_E2E_KEEP is set).
 */
export async function makeRunDir(t) {
  const dir = await fsp.mkdtemp(path.join(os.tmpdir(), 'brovika-e2e-'))
  await fsp.mkdir(path.join(dir, 'home'))
  if (t) t.after(() => removeRunDir(dir))
  return dir
}

// The sessions not yet ended, by data folder. A test's after hooks run in the order they were
// added, so a folder's removal comes before the end of the program started in it: the removal
// ends that program first rather than wait out PATIENCE_MS twice for it to let go of the folder.
const openSessions = new Map()

export async function removeRunDir(dir) {
  for (const session of [...(openSessions.get(dir) ?? [])]) await session.dispose()
  if (!process.env.BROVIKA_E2E_KEEP) await removeFolder(dir)
}

/** The processes that have their working folder or an open file under `dir`. */
export function processesUsing(dir) {
  const inside = (target) => target === dir || target.startsWith(`${dir}${path.sep}`)
  const found = []
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry) || Number(entry) === process.pid) continue
    try {
      if (inside(fs.readlinkSync(`/proc/${entry}/cwd`))) {
        found.push(Number(entry))
        continue
      }
      for (const fd of fs.readdirSync(`/proc/${entry}/fd`)) {
        if (inside(fs.readlinkSync(`/proc/${entry}/fd/${fd}`))) {
          found.push(Number(entry))
          break
        }
      }
    } catch {
      // gone meanwhile, or not ours to read
    }
  }
  return found
}

/**
 * Removes `dir` once nothing works in it. A WebKit child can outlive the program that started
 * it by seconds on a busy machine, still writing its caches, and a removal racing it fails with
 * ENOTEMPTY: so the removal waits for every process with a file open there to let go, and is
 * tried again until it goes through, for PATIENCE_MS at most.
 */
export async function removeFolder(dir) {
  const holders = await waitFor(
    `the processes using ${dir} to end`,
    PATIENCE_MS,
    () => processesUsing(dir).length === 0,
    100,
  ).catch(() => processesUsing(dir))
  if (Array.isArray(holders)) await waitForEnd(holders)
  const passing = ['ENOTEMPTY', 'EBUSY', 'EPERM']
  await waitFor(
    `${dir} to be removed`,
    PATIENCE_MS,
    async () => {
      try {
        await fsp.rm(dir, { recursive: true, force: true })
        return true
      } catch (e) {
        if (passing.includes(e.code)) return false
        throw e
      }
    },
    100,
  )
}

export function databasePath(runDir) {
  return path.join(runDir, 'home/.local/share/Kalvetra/Brovika/data/brovika.sqlite')
}

async function readIfThere(file) {
  try {
    return await fsp.readFile(file, 'utf8')
  } catch {
    return undefined
  }
}

/**
 * Starts the program through the driver with its data under runDir and opens the app page.
 * Returns a session whose close() shuts the window and resolves with the exit status.
 */
export async function openApp(worker, runDir, { timeouts = TIMEOUTS } = {}) {
  let driver
  const ended = path.join(runDir, 'exit-status')
  await fsp.rm(ended, { force: true })
  let starting = true
  try {
    const session = new Builder()
      .usingServer(worker.url)
      .withCapabilities({
        browserName: BROWSER_NAME,
        'webkitgtk:browserOptions': {
          binary: launcher,
          args: ['--automation', '--e2e-dir', runDir],
        },
      })
      .build()
    // The driver waits for ever on a program that ended before it connected.
    const gone = waitFor(
      'the program to start a session',
      START_TIMEOUT_MS,
      async () => !starting || (await readIfThere(ended)) !== undefined,
    ).then(async () => {
      if (starting)
        throw new Error(`the program ended with status ${(await readIfThere(ended))?.trim()}`)
    })
    session.catch(() => {}) // a session that never comes after the program ended
    driver = await Promise.race([session, gone])
  } catch (e) {
    const log = (await readIfThere(path.join(runDir, 'app.log'))) ?? ''
    throw new Error(
      `the program did not start a session: ${e.message}\n--- program output\n${tail(log)}` +
        `\n--- driver output\n${tail(worker.driverOutput())}`,
    )
  } finally {
    starting = false
  }
  await driver.manage().setTimeouts(timeouts)
  const app = new AppSession(driver, runDir)
  // The program loads its page itself: loading it again here would tear that page down while it
  // starts, and its start-up calls would reach the program twice.
  try {
    await waitFor('the program to load its page', START_TIMEOUT_MS, async () => {
      try {
        return (
          (await driver.getCurrentUrl()) === APP_URL &&
          (await driver.executeScript('return document.readyState')) === 'complete'
        )
      } catch (e) {
        if (e.name === 'NoSuchSessionError') throw e
        return false // between two documents
      }
    })
  } catch (e) {
    if (e.name === 'NoSuchSessionError') throw await app.explained('the page did not load', e)
    throw new Error(`${e.message}\n--- program output\n${tail(await app.log())}`)
  }
  return app
}

/**
 * Starts the program, runs `body` with the session and closes the window as a user would.
 * Resolves with the exit status and the program's output; a failing body ends the session and
 * its error is what the test sees.
 */
export async function withApp(worker, runDir, body) {
  const app = await openApp(worker, runDir)
  try {
    await body(app)
  } catch (e) {
    await app.dispose()
    throw e
  }
  const status = await app.close()
  return { status, log: await app.log() }
}

/**
 * One program shared by the tests of the calling describe: its hooks start the worker, a fresh
 * data folder (handed to `prepare` before the program starts) and the program, and end them all.
 * The returned object's `worker`, `dir` and `app` are set once the hooks have run.
 */
export function sharedApp({ prepare } = {}) {
  const shared = { worker: undefined, dir: undefined, app: undefined }
  before(async () => {
    shared.worker = await startWorker()
    shared.dir = await makeRunDir()
    if (prepare) await prepare(shared.dir)
    shared.app = await openApp(shared.worker, shared.dir)
  })
  after(async () => {
    await shared.app?.dispose()
    await shared.worker?.stop()
    if (shared.dir) await removeRunDir(shared.dir)
  })
  return shared
}

// Answers 'ready', or why the element cannot take a click yet. An element is still once no
// animation of it or a box around it is running and its box is where it was two frames ago.
const READY_FOR_CLICK = `
  const [css, done] = arguments
  const el = document.querySelector(css)
  if (!el) return done('gone')
  if (el.closest(':disabled, [aria-disabled="true"], .v-btn--disabled, .v-list-item--disabled'))
    return done('disabled')
  // An opening dialog or menu is hidden for its first frames and takes no pointer until it has
  // slid in: a click then goes to whatever lies beneath.
  const style = getComputedStyle(el)
  if (style.visibility !== 'visible' || style.pointerEvents === 'none' || el.closest('[inert]'))
    return done('not taking the pointer')
  const moving = document.getAnimations().some((a) => {
    const target = a.effect && a.effect.target
    return a.playState === 'running' && target instanceof Element && target.contains(el) &&
      a.effect.getComputedTiming().endTime !== Infinity
  })
  if (moving) return done('animating')
  const box = (r) => [r.x, r.y, r.width, r.height].map(Math.round).join(',')
  const before = box(el.getBoundingClientRect())
  requestAnimationFrame(() => requestAnimationFrame(() =>
    done(el.isConnected && box(el.getBoundingClientRect()) === before ? 'ready' : 'moving')))`

class AppSession {
  constructor(driver, runDir) {
    this.driver = driver
    this.runDir = runDir
    if (!openSessions.has(runDir)) openSessions.set(runDir, new Set())
    openSessions.get(runDir).add(this)
  }

  async log() {
    return (await readIfThere(path.join(this.runDir, 'app.log'))) ?? ''
  }

  /**
   * `error` from a wait, with what the program left when the driver lost its session (its exit
   * status once it has ended, and the end of its output): a wait's own words would hide why.
   */
  async explained(what, error) {
    if (error?.name !== 'NoSuchSessionError') return new Error(what)
    const status = (await readIfThere(path.join(this.runDir, 'exit-status')))?.trim()
    const ended = status === undefined ? 'still running' : `exited with status ${status}`
    return new Error(
      `${what}: the driver lost the session; the program ${ended}\n--- program output\n${tail(await this.log())}`,
    )
  }

  async pid() {
    const text = await readIfThere(path.join(this.runDir, 'app.pid'))
    return text ? Number(text) : undefined
  }

  /** Resolves with the program's exit status once it has exited. */
  async exitStatus(timeoutMs = EXIT_TIMEOUT_MS) {
    const file = path.join(this.runDir, 'exit-status')
    try {
      const text = await waitFor('the program to exit', timeoutMs, () => readIfThere(file))
      return Number(text.trim())
    } catch (e) {
      throw new Error(`${e.message}\n--- program output\n${tail(await this.log())}`)
    }
  }

  /**
   * The program's process and the processes below it (its WebKit processes), and the wrapper
   * that started it, which writes the exit status once the program has ended.
   */
  async processes() {
    const pid = await this.pid()
    const launcher = Number(await readIfThere(path.join(this.runDir, 'launcher.pid')))
    return [
      ...(launcher && alive(launcher) ? [launcher] : []),
      ...(pid && alive(pid) ? [pid, ...descendants(pid)] : []),
    ]
  }

  /** Closes the window as a user would and resolves with the exit status. */
  async close() {
    const processes = await this.processes()
    try {
      await this.driver.close()
      return await this.exitStatus()
    } finally {
      await this.dispose(processes)
    }
  }

  /**
   * Ends the session; a program still running after that is killed. Resolves once the program
   * and its WebKit processes have all ended (`known`: processes seen before the program ended).
   */
  async dispose(known = []) {
    openSessions.get(this.runDir)?.delete(this)
    const processes = [...new Set([...known, ...(await this.processes())])]
    await this.driver.quit().catch(() => {})
    const pid = await this.pid()
    if (pid && alive(pid)) killPid(pid)
    await waitForEnd(processes)
  }

  /** Calls a command through the page's bridge and answers its value; a refusal fails the test. */
  async call(cmd, args) {
    const outcome = await this.invoke(cmd, args)
    if (!outcome.ok) throw new Error(`${cmd} was refused: ${outcome.error}`)
    return outcome.value
  }

  /**
   * Calls a command through the page's bridge; resolves with {ok, value} or {ok: false, error},
   * where error is the text the bridge rejected with.
   */
  invoke(cmd, args) {
    return this.driver.executeScript(
      `const [cmd, args] = arguments;
       return window.__BROVIKA__.invoke(cmd, args).then(
         (value) => ({ ok: true, value }),
         (e) => ({ ok: false, error: typeof e === 'string' ? e : 'not a text: ' + String(e) }));`,
      cmd,
      args ?? null,
    )
  }

  /** The page's linked style sheets with the number of rules each was parsed into. */
  styleSheets() {
    return this.driver.executeScript(
      `return [...document.styleSheets].filter((s) => s.href).map((s) => ({ href: s.href, rules: s.cssRules.length }));`,
    )
  }

  /**
   * Waits until the element `css` is on screen and answers its text. WebKitWebDriver's
   * visible-text rule answers "" for Vuetify's clipped boxes, so the text is read and the box
   * checked instead. With `text`, waits until the shown text equals it.
   */
  async shown(css, text) {
    const read = () =>
      this.driver.executeScript(
        `const el = document.querySelector(arguments[0]);
         if (!el) return null;
         const r = el.getBoundingClientRect();
         return r.width > 0 && r.height > 0 && r.bottom > 0 ? el.textContent.trim() : null;`,
        css,
      )
    let last = null
    try {
      await this.driver.wait(async () => {
        last = await read()
        return last !== null && (text === undefined || last === text)
      }, TIMEOUTS.pageLoad)
    } catch (e) {
      throw await this.explained(
        `${css} never showed ${text === undefined ? 'up' : JSON.stringify(text)}; last seen: ${JSON.stringify(last)}`,
        e,
      )
    }
    return last
  }

  /**
   * Waits until the element `css` can take a click: enabled (a click on a disabled control is
   * dropped without a word) and standing still (a click is aimed where the element was, so one
   * on a menu or dialog still sliding in can land beside it).
   */
  async readyForClick(css) {
    let last = null
    try {
      await this.driver.wait(async () => {
        last = await this.driver.executeAsyncScript(READY_FOR_CLICK, css)
        return last === 'ready'
      }, TIMEOUTS.pageLoad)
    } catch (e) {
      throw await this.explained(
        `${css} never became ready for a click; last seen: ${JSON.stringify(last)}`,
        e,
      )
    }
  }

  /**
   * Clicks the element `css` once it is on screen, enabled and still. A click that lands on
   * something still covering it (a closing dialog's fading backdrop), or on an element not yet
   * interactable, is tried again until it gets through.
   */
  async click(css) {
    await this.shown(css)
    await this.readyForClick(css)
    const until = Date.now() + TIMEOUTS.pageLoad
    for (;;) {
      try {
        await this.driver.findElement(By.css(css)).click()
        return
      } catch (e) {
        const passing = ['ElementClickInterceptedError', 'ElementNotInteractableError']
        if (!passing.includes(e.name) || Date.now() > until) throw e
        await new Promise((resolve) => setTimeout(resolve, 50))
      }
    }
  }

  /**
   * Clicks into the text field `css` and types `text` over whatever it holds. The page selects a
   * field's text one frame after it takes the focus, which would swallow keys typed in that
   * frame, so the typing waits for the frame after it.
   */
  async typeInto(css, text) {
    await this.click(css)
    await this.driver.executeScript(
      'return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))',
    )
    const field = await this.driver.findElement(By.css(css))
    await this.driver.executeScript('arguments[0].select()', field)
    await field.sendKeys(text)
  }

  /** A fresh data folder starts with the beta notice over the page; confirms it as a user would. */
  async confirmBetaNotice() {
    await this.click('[data-test=beta-cta]')
    await this.driver.wait(
      () => this.driver.executeScript("return !document.querySelector('.v-overlay--active')"),
      TIMEOUTS.pageLoad,
      'the beta notice did not close',
    )
  }

  /** Waits until the page has mounted its first screen (sign-in or the application frame). */
  async pageReady() {
    await this.shown('[data-test=sign-in], [data-test=page-title]')
  }
}
