// X screenshots of a worker's display: what the X server shows, not what WebKit says it drew.
// `xwd` (x11-apps) reads the root window; its dump is parsed here and written as PNG when asked.
import { execFile } from 'node:child_process'
import fsp from 'node:fs/promises'
import { promisify } from 'node:util'
import zlib from 'node:zlib'

const run = promisify(execFile)

/** The root window's dump as xwd writes it. */
export async function grabXwd(display) {
  // xwd walks the windows on the screen; one that goes away meanwhile (a start-up window of
  // GTK's) fails the grab with BadWindow, so such a grab is taken again.
  for (let attempt = 1; ; attempt++) {
    try {
      const { stdout } = await run('xwd', ['-root', '-silent', '-display', display], {
        encoding: 'buffer',
        maxBuffer: 64 * 1024 * 1024,
      })
      return stdout
    } catch (e) {
      if (attempt === 3 || !/BadWindow/.test(String(e.stderr ?? e.message))) throw e
    }
  }
}

/** The whole screen of `display` as {width, height, rgb} (3 bytes a pixel, rows top down). */
export async function captureScreen(display) {
  return parseXwd(await grabXwd(display))
}

/**
 * The toplevel window of process `pid` named `name` (a regular expression), in screen pixels:
 * {x, y, width, height}.
 */
export async function windowArea(display, pid, name) {
  const env = { ...process.env, DISPLAY: display }
  const { stdout: ids } = await run(
    'xdotool',
    ['search', '--sync', '--onlyvisible', '--pid', String(pid), '--name', name],
    { env },
  )
  const id = ids.trim().split('\n')[0]
  const { stdout } = await run('xdotool', ['getwindowgeometry', '--shell', id], { env })
  const value = (key) => Number(new RegExp(`^${key}=(-?\\d+)$`, 'm').exec(stdout)?.[1])
  return { x: value('X'), y: value('Y'), width: value('WIDTH'), height: value('HEIGHT') }
}

/**
 * The pixels of a ZPixmap dump of 24 or 32 bits a pixel, as Xvfb gives at depth 24:
 * {width, height, at(x, y)}, where at answers the pixel as 0xRRGGBB.
 */
export function xwdPixels(buf) {
  // a big-endian header of 25 words (the first is the header's length), the colour map of
  // `ncolors` 12-byte entries, then the pixels, `bytes_per_line` per row
  const word = (i) => buf.readUInt32BE(i * 4)
  const [format, width, height, byteOrder, bitsPerPixel, bytesPerLine] = [
    word(2),
    word(4),
    word(5),
    word(7),
    word(11),
    word(12),
  ]
  if (format !== 2 || (bitsPerPixel !== 32 && bitsPerPixel !== 24))
    throw new Error(`xwd dump not handled: format ${format}, ${bitsPerPixel} bits a pixel`)
  const shift = (mask) => 31 - Math.clz32(mask & -mask)
  const [rs, gs, bs] = [shift(word(14)), shift(word(15)), shift(word(16))]
  const bytes = bitsPerPixel / 8
  const start = word(0) + word(19) * 12
  const read =
    byteOrder === 0 ? (at) => buf.readUIntLE(at, bytes) : (at) => buf.readUIntBE(at, bytes)
  const at = (x, y) => {
    const v = read(start + y * bytesPerLine + x * bytes)
    return (((v >>> rs) & 0xff) << 16) | (((v >>> gs) & 0xff) << 8) | ((v >>> bs) & 0xff)
  }
  return { width, height, at }
}

/** A dump as {width, height, rgb} (3 bytes a pixel, rows top down). */
export function parseXwd(buf) {
  const { width, height, at } = xwdPixels(buf)
  const rgb = Buffer.alloc(width * height * 3)
  for (let y = 0; y < height; y++)
    for (let x = 0; x < width; x++) rgb.writeUIntBE(at(x, y), (y * width + x) * 3, 3)
  return { width, height, rgb }
}

/** The part of `image` inside the rectangle, clipped to the image. */
export function crop(image, { x, y, width, height }) {
  const x0 = Math.max(0, Math.round(x))
  const y0 = Math.max(0, Math.round(y))
  const w = Math.max(0, Math.min(image.width, Math.round(x + width)) - x0)
  const h = Math.max(0, Math.min(image.height, Math.round(y + height)) - y0)
  const rgb = Buffer.alloc(w * h * 3)
  for (let row = 0; row < h; row++) {
    const from = ((y0 + row) * image.width + x0) * 3
    image.rgb.copy(rgb, row * w * 3, from, from + w * 3)
  }
  return { width: w, height: h, rgb }
}

/** How often each colour occurs, most frequent first: [{colour: '#rrggbb', share}]. */
export function colours(image) {
  const counts = new Map()
  const n = image.width * image.height
  for (let i = 0; i < n; i++) {
    const key = image.rgb.readUIntBE(i * 3, 3)
    counts.set(key, (counts.get(key) ?? 0) + 1)
  }
  return [...counts]
    .sort((a, b) => b[1] - a[1])
    .map(([key, count]) => ({ colour: `#${key.toString(16).padStart(6, '0')}`, share: count / n }))
}

/** Relative luminance (WCAG) of a '#rrggbb' colour, 0 for black to 1 for white. */
export function luminance(colour) {
  const channel = (i) => {
    const c = parseInt(colour.slice(1 + 2 * i, 3 + 2 * i), 16) / 255
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4
  }
  return 0.2126 * channel(0) + 0.7152 * channel(1) + 0.0722 * channel(2)
}

export async function writePng(file, image) {
  const { width, height, rgb } = image
  const raw = Buffer.alloc((width * 3 + 1) * height)
  for (let y = 0; y < height; y++)
    rgb.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3)
  const chunk = (type, body) => {
    const head = Buffer.alloc(8)
    head.writeUInt32BE(body.length, 0)
    head.write(type, 4, 'latin1')
    const crc = Buffer.alloc(4)
    crc.writeUInt32BE(zlib.crc32(Buffer.concat([head.subarray(4), body])), 0)
    return Buffer.concat([head, body, crc])
  }
  const ihdr = Buffer.alloc(13)
  ihdr.writeUInt32BE(width, 0)
  ihdr.writeUInt32BE(height, 4)
  ihdr[8] = 8 // bits a channel
  ihdr[9] = 2 // RGB
  await fsp.writeFile(
    file,
    Buffer.concat([
      Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
      chunk('IHDR', ihdr),
      chunk('IDAT', zlib.deflateSync(raw)),
      chunk('IEND', Buffer.alloc(0)),
    ]),
  )
}
