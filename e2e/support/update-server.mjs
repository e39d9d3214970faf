// A download host for the updater's tests: serves the files of one folder over https on
// 127.0.0.1 with the given certificate, each with its Content-Length except a file whose name ends
// in ".chunked". Files may change between requests; a file whose name ends in ".trickle" comes at
// two bytes a second. Used by the native tests (as a program) and the end-to-end tests (imported).
//
//   node update-server.mjs DIR CERT KEY     prints the port on a line of its own, then serves
import { execFile } from 'node:child_process'
import fs from 'node:fs'
import https from 'node:https'
import path from 'node:path'
import { fileURLToPath } from 'node:url'
import { promisify } from 'node:util'

/** A certificate for 127.0.0.1, valid for a day, made with openssl: {cert, key} files in `dir`. */
export async function makeCertificate(dir) {
  const cert = path.join(dir, 'cert.pem')
  const key = path.join(dir, 'key.pem')
  await promisify(execFile)('openssl', [
    'req',
    '-x509',
    '-newkey',
    'ec',
    '-pkeyopt',
    'ec_paramgen_curve:prime256v1',
    '-nodes',
    '-days',
    '1',
    '-subj',
    '/CN=127.0.0.1',
    '-addext',
    'subjectAltName=IP:127.0.0.1',
    '-keyout',
    key,
    '-out',
    cert,
  ])
  return { cert, key }
}

export async function startUpdateServer({ dir, cert, key, slowMs = 0 }) {
  const requests = []
  const server = https.createServer(
    { cert: fs.readFileSync(cert), key: fs.readFileSync(key) },
    (req, res) => {
      const url = new URL(req.url, 'https://127.0.0.1')
      requests.push({
        method: req.method,
        path: url.pathname,
        userAgent: req.headers['user-agent'],
      })
      const file = path.join(
        dir,
        path.normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, ''),
      )
      if (req.method !== 'GET' || !file.startsWith(dir + path.sep) || !fs.existsSync(file)) {
        res.writeHead(404).end()
        return
      }
      const body = fs.readFileSync(file)
      res.writeHead(200, {
        ...(file.endsWith('.chunked') ? {} : { 'Content-Length': body.length }),
        'Content-Type': 'application/octet-stream',
      })
      if (file.endsWith('.trickle')) {
        // A host that never quite stalls: two bytes a second, until the client gives up.
        let at = 0
        const timer = setInterval(() => {
          res.write(body.subarray(at, at + 2))
          at += 2
          if (at >= body.length) {
            clearInterval(timer)
            res.end()
          }
        }, 1000)
        res.on('close', () => clearInterval(timer))
        return
      }
      if (!slowMs || file.endsWith('.json')) {
        res.end(body)
        return
      }
      // In ten pieces, slowMs apart, so a person (or a test) sees the progress move.
      const piece = Math.ceil(body.length / 10)
      let at = 0
      const next = () => {
        res.write(body.subarray(at, at + piece))
        at += piece
        if (at >= body.length) res.end()
        else setTimeout(next, slowMs)
      }
      next()
    },
  )
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve))
  return {
    port: server.address().port,
    requests,
    close: () => new Promise((resolve) => server.close(resolve)),
  }
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [dir, cert, key] = process.argv.slice(2)
  const server = await startUpdateServer({ dir: path.resolve(dir), cert, key })
  process.stdout.write(`${server.port}\n`)
}
