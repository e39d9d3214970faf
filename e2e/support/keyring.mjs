// A private D-Bus session with an unlocked Secret Service (gnome-keyring) for one worker, so that
// what the program stores as a credential lands in a throwaway keyring and never in the user's.
// The keyring lives as long as the worker: a program restarted by the same worker finds what the
// previous run stored.
import { execFile } from 'node:child_process'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'

const run = promisify(execFile)
const here = path.dirname(fileURLToPath(import.meta.url))
// The one starter of a private keyring, shared with the native tests.
const STARTER = path.resolve(here, '../../tests/support/private-keyring.sh')

const SERVICE = 'org.freedesktop.secrets'
const SERVICE_PATH = '/org/freedesktop/secrets'

/**
 * Starts a private session bus with an unlocked gnome-keyring through the shared starter.
 * `trackPid` registers each daemon so the worker kills it by PID however it ends. Resolves once
 * the keyring's default collection is there and unlocked.
 */
export async function startKeyring({ trackPid }) {
  let started
  try {
    started = (await run(STARTER, ['--start'], { timeout: 20000 })).stdout
  } catch (e) {
    throw new Error(`the private keyring did not start: ${e.stderr || e.message}`)
  }
  const value = (name) => new RegExp(`^${name}=(.*)$`, 'm').exec(started)?.[1] ?? ''
  const address = value('DBUS_SESSION_BUS_ADDRESS')
  const dir = value('BROVIKA_KEYRING_DIR')
  const pids = value('BROVIKA_KEYRING_PIDS').split(' ').filter(Boolean).map(Number)
  for (const pid of pids) trackPid(pid)
  const env = { ...process.env, DBUS_SESSION_BUS_ADDRESS: address }

  const gdbus = async (...args) => (await run('gdbus', args, { env })).stdout
  const call = (objectPath, method, ...args) =>
    gdbus(
      'call',
      '--session',
      '--dest',
      SERVICE,
      '--object-path',
      objectPath,
      '--method',
      method,
      ...args,
    )
  const property = (objectPath, iface, name) =>
    call(objectPath, 'org.freedesktop.DBus.Properties.Get', iface, name)
  const defaultCollection = async () =>
    /objectpath '(\/org\/freedesktop\/secrets\/collection\/[^']+)'/.exec(
      await call(SERVICE_PATH, 'org.freedesktop.Secret.Service.ReadAlias', 'default'),
    )?.[1]

  const session = {
    address,
    /** The stored items of the default collection: [{path, label, attributes}], secrets left out. */
    async items() {
      const collection = await defaultCollection()
      // gdbus prints an array of object paths as (<[objectpath 'a', 'b']>,): the type is named
      // once, before the first element only.
      const listed = await property(collection, 'org.freedesktop.Secret.Collection', 'Items')
      const paths = [...(/\[(.*)\]/s.exec(listed)?.[1] ?? '').matchAll(/'([^']+)'/g)].map(
        (m) => m[1],
      )
      const items = []
      for (const item of paths) {
        const attributes = await property(item, 'org.freedesktop.Secret.Item', 'Attributes')
        const label = await property(item, 'org.freedesktop.Secret.Item', 'Label')
        items.push({
          path: item,
          label: /<'((?:[^'\\]|\\.)*)'>/.exec(label)?.[1],
          attributes: Object.fromEntries(
            [...attributes.matchAll(/'((?:[^'\\]|\\.)*)': '((?:[^'\\]|\\.)*)'/g)].map((m) => [
              m[1],
              m[2],
            ]),
          ),
        })
      }
      return items
    },
    async stop() {
      await run(STARTER, ['--stop', dir])
    },
  }

  return session
}
