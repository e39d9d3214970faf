// Makes a recorder the desktop's default handler for web, mail and phone links in a run folder's
// HOME, so what the system opener is handed lands in DIR/opened.txt instead of a browser.
import fsp from 'node:fs/promises'
import path from 'node:path'

/** Installs the recorder under `dir` (a run folder), before the program starts. */
export async function installFakeLinkHandler(dir) {
  const recorder = path.join(dir, 'record-link.sh')
  await fsp.writeFile(
    recorder,
    `#!/bin/sh\nprintf '%s\\n' "$1" >> '${path.join(dir, 'opened.txt')}'\n`,
    {
      mode: 0o755,
    },
  )
  const schemes = ['http', 'https', 'mailto', 'tel'].map((s) => `x-scheme-handler/${s}`)
  const apps = path.join(dir, 'home/.local/share/applications')
  await fsp.mkdir(apps, { recursive: true })
  await fsp.writeFile(
    path.join(apps, 'brovika-e2e-links.desktop'),
    `[Desktop Entry]\nType=Application\nName=e2e links\nNoDisplay=true\nExec=${recorder} %u\n` +
      `MimeType=${schemes.join(';')};\n`,
  )
  await fsp.mkdir(path.join(dir, 'home/.config'), { recursive: true })
  await fsp.writeFile(
    path.join(dir, 'home/.config/mimeapps.list'),
    `[Default Applications]\n${schemes.map((s) => `${s}=brovika-e2e-links.desktop`).join('\n')}\n`,
  )
}

/** The links the system opener was handed so far, in order. */
export async function openedLinks(dir) {
  try {
    return (await fsp.readFile(path.join(dir, 'opened.txt'), 'utf8')).split('\n').filter(Boolean)
  } catch {
    return []
  }
}
