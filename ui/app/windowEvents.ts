// What the window-wide native events mean for the page, kept apart from the root component so
// each rule can be read and tested on its own.
import { isDestination } from '../shared/useNavigation'
import type { Destination } from '../shared/useNavigation'

export type ViewChoice = 'sign-in' | 'live-screen' | 'shell'

export interface ViewInput {
  appMode: 'auth' | 'app'
  /** The connection store is in its sign-in mode (neither connected nor offline). */
  signInMode: boolean
  destination: string
  liveState: 'idle' | 'active'
}

export function chooseView(input: ViewInput): ViewChoice {
  if (input.appMode !== 'app' && input.signInMode) return 'sign-in'
  if (input.destination === 'live' && input.liveState === 'active') return 'live-screen'
  return 'shell'
}

/** The destination a "menu:navigate" payload names, or null for anything else. */
export function menuDestination(payload: unknown): Destination | null {
  const id = typeof payload === 'string' ? payload.trim() : ''
  return isDestination(id) ? id : null
}

/** The Preferences section a "menu:open-preferences" payload asks for; null: the default. */
export function preferencesSection(payload: unknown): string | null {
  const section = typeof payload === 'string' ? payload.trim() : ''
  return section === '' ? null : section
}

export interface Notice {
  ok: boolean
  /** Catalogue key of the message. */
  key: string
  /** Shown after the message, separated by ": ". */
  detail: string
  path: string | null
  needsPermission: boolean
}

export function savedNotice(path: unknown): Notice {
  const text = typeof path === 'string' ? path.trim() : ''
  return {
    ok: true,
    key: 'screenshot.saved',
    detail: '',
    path: text === '' ? null : text,
    needsPermission: false,
  }
}

export function failedNotice(key: string, detail = ''): Notice {
  return { ok: false, key, detail, path: null, needsPermission: false }
}

export function screenshotErrorNotice(payload: unknown): Notice {
  const text = typeof payload === 'string' ? payload.trim() : ''
  console.error('[app] screenshot failed:', text)
  if (text.toLowerCase().includes('screen recording')) {
    return { ...failedNotice('screenshot.permissionNeeded'), needsPermission: true }
  }
  return failedNotice('screenshot.failed', text)
}

/** The bytes of a base64 data URL; everything before the first comma is the header. */
export function dataUrlBytes(url: string): number[] {
  const comma = url.indexOf(',')
  const binary = atob(comma < 0 ? '' : url.slice(comma + 1))
  const bytes = new Array<number>(binary.length)
  for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i)
  return bytes
}

/** Saves the registered chart as a PNG file; answers what the snackbar shows. */
export async function captureChart(
  capture: () => string | null,
  save: (bytes: number[]) => Promise<string>,
): Promise<Notice> {
  const image = capture()
  if (image === null) return failedNotice('screenshot.noChart')
  try {
    return savedNotice(await save(dataUrlBytes(image)))
  } catch (error) {
    console.error('[app] save_chart_png failed', error)
    return failedNotice('screenshot.failed')
  }
}

/** Only a secure download address is handed to the system's browser. */
export function isDownloadUrl(url: string): boolean {
  try {
    return new URL(url).protocol === 'https:'
  } catch {
    return false
  }
}
