// A pty at `link` whose other end is the TC4 stand-in board, playing `curve` (written into `dir`)
// when one is given, and logging each answer's time to `log` when given; resolves with the socat
// process once the pty exists.
import { spawn } from 'node:child_process'
import fsp from 'node:fs/promises'
import path from 'node:path'
import { fileURLToPath } from 'node:url'

const standIn = path.join(path.dirname(fileURLToPath(import.meta.url)), 'tc4-standin.mjs')

export async function tc4Port(link, { dir, curve, log } = {}) {
  let command = `EXEC:${process.execPath} ${standIn}`
  if (curve) {
    const file = path.join(dir, `curve-${Date.now()}.json`)
    await fsp.writeFile(file, JSON.stringify(curve))
    command += ` ${file}`
  }
  const socat = spawn('socat', ['-d', '-d', `pty,raw,echo=0,link=${link}`, command], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: log ? { ...process.env, TC4_STANDIN_LOG: log } : process.env,
  })
  return new Promise((resolve, reject) => {
    let said = ''
    socat.stderr.on('data', (chunk) => {
      said += chunk
      if (said.includes('starting data transfer loop')) resolve(socat)
    })
    socat.on('exit', (code) => reject(new Error(`socat ended (${code}): ${said}`)))
    socat.on('error', reject)
  })
}
