// A private D-Bus session with an unlocked Secret Service (gnome-keyring) for one worker, so that
// what the program stores as a credential lands in a throwaway keyring and never in the user's.
// The keyring lives as long as the worker: a program restarted by the same worker finds what the
// previous run stored.
import { execFile, spawn } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { promisify } from 'node:util'

const run = promisify(execFile)
const START_TIMEOUT_MS = 15000
// gnome-keyring creates the login collection only for a non-empty password.
const KEYRING_PASSWORD = 'e2e'

const SERVICE = 'org.freedesktop.secrets'
// A session bus that starts no services by activation: only what the worker starts runs on it,
// as without any bus, and nothing outlives the worker.
const BUS_CONFIG = (dir) => `<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=${dir}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
`
const SERVICE_PATH = '/org/freedesktop/secrets'

/**
 * Starts dbus-daemon and gnome-keyring-daemon under `dir` (its home for both). `track` registers
 * each child so the worker kills it by PID however it ends; `stopChild` ends one. Resolves once
 * the keyring's default collection is there and unlocked.
 */
export async function startKeyring(dir, { track, stopChild }) {
  const home = path.join(dir, 'home')
  const runtime = path.join(dir, 'run')
  await fsp.mkdir(home, { recursive: true })
  await fsp.mkdir(runtime, { recursive: true, mode: 0o700 })
  const env = {
    ...process.env,
    HOME: home,
    XDG_DATA_HOME: path.join(home, '.local/share'),
    XDG_CONFIG_HOME: path.join(home, '.config'),
    XDG_CACHE_HOME: path.join(home, '.cache'),
    XDG_RUNTIME_DIR: runtime,
  }
  delete env.DBUS_SESSION_BUS_ADDRESS
  const config = path.join(dir, 'session-bus.conf')
  await fsp.writeFile(config, BUS_CONFIG(runtime))

  let output = ''
  const bus = track(
    spawn('dbus-daemon', [`--config-file=${config}`, '--nofork', '--print-address=1'], {
      env,
      stdio: ['ignore', 'pipe', 'pipe'],
    }),
  )
  bus.stderr.on('data', (d) => (output += d))
  const address = await new Promise((resolve, reject) => {
    let text = ''
    const timer = setTimeout(() => reject(new Error(`dbus-daemon did not start:\n${output}`)), START_TIMEOUT_MS)
    bus.stdout.on('data', (d) => {
      text += d
      if (text.includes('\n')) {
        clearTimeout(timer)
        resolve(text.trim())
      }
    })
    bus.once('error', (e) => reject(new Error(`cannot run dbus-daemon: ${e.message}`)))
    bus.once('exit', (code) => reject(new Error(`dbus-daemon exited with ${code}:\n${output}`)))
  }).catch(async (e) => {
    await stopChild(bus)
    throw e
  })
  env.DBUS_SESSION_BUS_ADDRESS = address

  const keyring = track(
    spawn('gnome-keyring-daemon', ['--foreground', '--unlock', '--components=secrets'], {
      env,
      stdio: ['pipe', 'ignore', 'pipe'],
    }),
  )
  keyring.stderr.on('data', (d) => (output += d))
  let keyringGone
  keyring.once('error', (e) => (keyringGone = `cannot run gnome-keyring-daemon: ${e.message}`))
  keyring.once('exit', (code) => (keyringGone = `gnome-keyring-daemon exited with ${code}`))
  keyring.stdin.on('error', () => {}) // a daemon that did not start takes no password
  keyring.stdin.end(KEYRING_PASSWORD)

  const gdbus = async (...args) => (await run('gdbus', args, { env })).stdout
  const call = (objectPath, method, ...args) =>
    gdbus('call', '--session', '--dest', SERVICE, '--object-path', objectPath, '--method', method, ...args)
  const property = (objectPath, iface, name) => call(objectPath, 'org.freedesktop.DBus.Properties.Get', iface, name)
  const defaultCollection = async () =>
    /objectpath '(\/org\/freedesktop\/secrets\/collection\/[^']+)'/.exec(
      await call(SERVICE_PATH, 'org.freedesktop.Secret.Service.ReadAlias', 'default'),
    )?.[1]

  const session = {
    address,
    /** The stored items of the default collection: [{path, label, attributes}], secrets left out. */
    async items() {
      const collection = await defaultCollection()
      const listed = await property(collection, 'org.freedesktop.Secret.Collection', 'Items')
      const items = []
      for (const [, item] of listed.matchAll(/objectpath '([^']+)'/g)) {
        const attributes = await property(item, 'org.freedesktop.Secret.Item', 'Attributes')
        const label = await property(item, 'org.freedesktop.Secret.Item', 'Label')
        items.push({
          path: item,
          label: /<'((?:[^'\\]|\\.)*)'>/.exec(label)?.[1],
          attributes: Object.fromEntries(
            [...attributes.matchAll(/'((?:[^'\\]|\\.)*)': '((?:[^'\\]|\\.)*)'/g)].map((m) => [m[1], m[2]]),
          ),
        })
      }
      return items
    },
    async stop() {
      await stopChild(keyring)
      await stopChild(bus)
    },
  }

  // Ready once the keyring owns its name and its default alias names an unlocked collection.
  try {
    await gdbus('wait', '--session', '--timeout', String(START_TIMEOUT_MS / 1000), SERVICE)
    const deadline = Date.now() + START_TIMEOUT_MS
    for (;;) {
      if (keyringGone) throw new Error(keyringGone)
      const collection = await defaultCollection()
      if (collection) {
        const locked = await property(collection, 'org.freedesktop.Secret.Collection', 'Locked')
        if (locked.includes('false')) return session
      }
      if (Date.now() > deadline) throw new Error('no unlocked default collection')
      await new Promise((resolve) => setTimeout(resolve, 25))
    }
  } catch (e) {
    await session.stop()
    throw new Error(`the private keyring did not start: ${keyringGone ?? e.message}\n${output}`)
  }
}
