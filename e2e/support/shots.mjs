#!/usr/bin/env node
// Screenshots for a person to look at: the beta notice, sign-in, Preferences (three sections) and
// the hardware pane, in the light and dark themes, in en-GB, de-DE and ja-JP (the page's language;
// the system locale stays as it is). Each locale starts the program on a fresh data folder.
//
//   node e2e/support/shots.mjs [folder]      default: ./shots; BROVIKA_BINARY as for the tests
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { promisify } from 'node:util'
import zlib from 'node:zlib'
import { makeRunDir, openApp, removeRunDir, startWorker } from './harness.mjs'
import { closeDialog, openPreferences, setLocale, setTheme, settled } from './screens.mjs'

const LOCALES = ['en-GB', 'de-DE', 'ja-JP']
const THEMES = ['light', 'dark']
const SECTIONS = ['appearance', 'roasting', 'data', 'hardware']

const folder = path.resolve(process.argv[2] ?? 'shots')
const worker = await startWorker()
const run = promisify(execFile)

// The X display's own pixels (window frame and menu bar included), not WebKit's snapshot, which
// can wait for ever on a view that does not repaint.
async function screenshot(name) {
  await fsp.mkdir(folder, { recursive: true })
  const file = path.join(folder, `${name}.png`)
  const { stdout } = await run('xwd', ['-root', '-silent'], {
    env: { ...process.env, DISPLAY: worker.display },
    encoding: 'buffer',
    maxBuffer: 64 * 1024 * 1024,
  })
  await fsp.writeFile(file, png(stdout))
  return file
}

// xwd: a big-endian header of 25 words, `ncolors` 12-byte colour entries, then the pixels
// (TrueColor, 32 bits little-endian: blue, green, red, pad).
function png(xwd) {
  const word = (i) => xwd.readUInt32BE(i * 4)
  const [width, height, bpp, stride] = [word(4), word(5), word(11) / 8, word(12)]
  const start = word(0) + word(19) * 12
  const raw = Buffer.alloc((width * 3 + 1) * height)
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const at = start + y * stride + x * bpp
      const to = y * (width * 3 + 1) + 1 + x * 3
      raw[to] = xwd[at + 2]
      raw[to + 1] = xwd[at + 1]
      raw[to + 2] = xwd[at]
    }
  }
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data])
    const out = Buffer.alloc(12 + data.length)
    out.writeUInt32BE(data.length, 0)
    body.copy(out, 4)
    out.writeUInt32BE(zlib.crc32(body), 8 + data.length)
    return out
  }
  const header = Buffer.alloc(13)
  header.writeUInt32BE(width, 0)
  header.writeUInt32BE(height, 4)
  header.set([8, 2, 0, 0, 0], 8)
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ])
}

const written = []
try {
  for (const locale of LOCALES) {
    const dir = await makeRunDir()
    const app = await openApp(worker, dir)
    try {
      const shoot = async (name) => {
        for (const theme of THEMES) {
          await setTheme(app, theme)
          written.push(await screenshot(`${locale}-${name}-${theme}`))
          console.log(written.at(-1))
        }
      }
      await app.shown('[data-test=beta-cta]')
      await setLocale(app, locale)
      await shoot('beta-notice')
      await app.confirmBetaNotice()
      await settled(app)
      await shoot('sign-in')
      await app.click('[data-test=use-offline]')
      await app.shown('[data-test=page-title]')
      for (const section of SECTIONS) {
        await openPreferences(app, section)
        if (section === 'hardware') await app.shown('[data-test=hardware-pane]')
        await shoot(section === 'hardware' ? 'hardware-pane' : `preferences-${section}`)
      }
      await closeDialog(app, 'preferences')
    } finally {
      await app.dispose()
      await removeRunDir(dir)
    }
  }
} finally {
  await worker.stop()
}
console.log(`${written.length} screenshots in ${folder}`)
