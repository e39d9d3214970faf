import { afterEach, describe, expect, it, vi } from 'vitest'
import { createNotice, NOTICE_CLOSE_MS } from './notice'
import {
  captureChart,
  chooseView,
  dataUrlBytes,
  isDownloadUrl,
  menuDestination,
  preferencesSection,
  savedNotice,
  screenshotErrorNotice,
} from './windowEvents'
import type { ViewChoice, ViewInput } from './windowEvents'

describe('view choice', () => {
  // app mode, sign-in mode of the connection, destination, live state → what the window shows
  const cases: [ViewInput['appMode'], boolean, string, ViewInput['liveState'], ViewChoice][] = [
    ['auth', true, 'live', 'idle', 'sign-in'],
    ['auth', true, 'live', 'active', 'sign-in'],
    ['auth', true, 'schedule', 'active', 'sign-in'],
    ['auth', false, 'schedule', 'idle', 'shell'],
    ['auth', false, 'live', 'active', 'live-screen'],
    ['app', true, 'schedule', 'idle', 'shell'],
    ['app', true, 'live', 'idle', 'shell'],
    ['app', true, 'live', 'active', 'live-screen'],
    ['app', false, 'live', 'active', 'live-screen'],
    ['app', false, 'roasts', 'active', 'shell'],
    ['app', false, 'no-such-place', 'idle', 'shell'],
  ]
  it.each(cases)(
    '%s mode, sign-in %s, %s, %s → %s',
    (appMode, signInMode, destination, liveState, shown) => {
      expect(chooseView({ appMode, signInMode, destination, liveState })).toBe(shown)
    },
  )
})

describe('menu payloads', () => {
  it.each([
    [' roasts ', 'roasts'],
    ['green-beans', 'green-beans'],
    ['foo', null],
    ['Roasts', null],
    ['', null],
    [42, null],
    [null, null],
  ])('navigate %j → %j', (payload, destination) => {
    expect(menuDestination(payload)).toBe(destination)
  })

  it.each([
    ['   ', null],
    ['', null],
    [' cloud ', 'cloud'],
    [undefined, null],
  ])('preferences %j → section %j', (payload, section) => {
    expect(preferencesSection(payload)).toBe(section)
  })
})

describe('screenshot outcomes', () => {
  afterEach(() => {
    vi.restoreAllMocks()
  })

  it.each([
    ['Screen Recording is not allowed', 'screenshot.permissionNeeded', '', true],
    ['needs SCREEN RECORDING access', 'screenshot.permissionNeeded', '', true],
    ['  disk full  ', 'screenshot.failed', 'disk full', false],
    ['   ', 'screenshot.failed', '', false],
  ])('error %j → %s', (payload, key, detail, needsPermission) => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    expect(screenshotErrorNotice(payload)).toEqual({
      ok: false,
      key,
      detail,
      path: null,
      needsPermission,
    })
  })

  it('a saved event without a path offers no folder', () => {
    expect(savedNotice('  ').path).toBeNull()
    expect(savedNotice(' /home/r/Pictures/a.png ').path).toBe('/home/r/Pictures/a.png')
  })
})

describe('chart capture', () => {
  const png = [0x89, 0x50, 0x4e, 0x47, 0x00, 0xff, 0x80, 0x7f]
  const dataUrl = 'data:image/png;base64,' + btoa(String.fromCharCode(...png))

  it('without a chart calls no command', async () => {
    const save = vi.fn<(bytes: number[]) => Promise<string>>()
    const notice = await captureChart(() => null, save)
    expect(save).not.toHaveBeenCalled()
    expect(notice).toMatchObject({ ok: false, key: 'screenshot.noChart' })
  })

  it('hands over the exact bytes of the image and shows the saved path', async () => {
    const save = vi.fn<(bytes: number[]) => Promise<string>>(() => Promise.resolve('/p/chart.png'))
    const notice = await captureChart(() => dataUrl, save)
    expect(save).toHaveBeenCalledWith(png)
    expect(notice).toMatchObject({ ok: true, key: 'screenshot.saved', path: '/p/chart.png' })
  })

  it('reports a failed save', async () => {
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    const notice = await captureChart(
      () => dataUrl,
      () => Promise.reject(new Error('disk full')),
    )
    expect(notice).toMatchObject({ ok: false, key: 'screenshot.failed', detail: '' })
  })

  it('a data URL without a comma holds no bytes', () => {
    expect(dataUrlBytes('data:image/png;base64')).toEqual([])
  })
})

describe('the snackbar', () => {
  afterEach(() => {
    vi.useRealTimers()
  })

  it('closes itself after 6 s, unless it waits for a permission', () => {
    vi.useFakeTimers()
    const notice = createNotice()
    notice.show(savedNotice('/p/a.png'))
    vi.advanceTimersByTime(NOTICE_CLOSE_MS - 1)
    expect(notice.state.open).toBe(true)
    vi.advanceTimersByTime(1)
    expect(notice.state.open).toBe(false)

    notice.show({ ...savedNotice(''), ok: false, needsPermission: true })
    vi.advanceTimersByTime(10 * NOTICE_CLOSE_MS)
    expect(notice.state.open).toBe(true)
  })

  it('a new outcome replaces the old one and restarts the clock', () => {
    vi.useFakeTimers()
    const notice = createNotice()
    notice.show(savedNotice('/p/a.png'))
    vi.advanceTimersByTime(NOTICE_CLOSE_MS - 100)
    notice.show(savedNotice('/p/b.png'))
    vi.advanceTimersByTime(200)
    expect(notice.state.open).toBe(true)
    expect(notice.state.notice?.path).toBe('/p/b.png')
  })
})

describe('update download address', () => {
  it.each([
    ['https://downloads.kalvetra.io/brovika/1.2.0', true],
    ['http://downloads.kalvetra.io/brovika/1.2.0', false],
    ['javascript:alert(1)', false],
    ['file:///etc/passwd', false],
    ['', false],
  ])('%j → %s', (url, ok) => {
    expect(isDownloadUrl(url)).toBe(ok)
  })
})
