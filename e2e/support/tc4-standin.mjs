// A TC4 board on standard input and output, for socat to put behind a pty: each READ is answered
// with one reading. Without arguments the bean temperature rises a degree a time from 150; given
// a JSON file of bean temperatures (or [air, bean] pairs), it plays them one per READ and then
// holds the last. With TC4_STANDIN_LOG set, each answer's bean temperature and the wall-clock time
// it was written (epoch ms, sub-millisecond) go to that file, a line each.
import fs from 'node:fs'
import readline from 'node:readline'

const file = process.argv[2]
const curve = file ? JSON.parse(fs.readFileSync(file, 'utf8')) : null
const reading = (i) => {
  if (!curve) return [180.2, 150 + i]
  const point = curve[Math.min(i, curve.length - 1)]
  return Array.isArray(point) ? point : [point + 30, point]
}

const log = process.env.TC4_STANDIN_LOG ? fs.openSync(process.env.TC4_STANDIN_LOG, 'a') : null

let reads = 0
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  if (line.trim() !== 'READ') return
  const [et, bt] = reading(reads++)
  process.stdout.write(`20.5,${et.toFixed(1)},${bt.toFixed(1)}\r\n`)
  if (log !== null)
    fs.writeSync(
      log,
      `${bt.toFixed(1)} ${(performance.timeOrigin + performance.now()).toFixed(3)}\n`,
    )
})
