// A TC4 board on standard input and output, for socat to put behind a pty: each READ is answered
// with one reading, the bean temperature rising a degree a time.
import readline from 'node:readline'

let bt = 150
readline.createInterface({ input: process.stdin }).on('line', (line) => {
  if (line.trim() !== 'READ') return
  process.stdout.write(`20.5,180.2,${bt.toFixed(1)}\r\n`)
  bt += 1
})
