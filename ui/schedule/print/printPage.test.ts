import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell, nativeError, removeFakeShell } from '../../testing/fakeShell'
import { A4_SHEET, printWithClass } from './printPage'

// Frames run only when the test says so.
let frames: FrameRequestCallback[] = []
function runFrame() {
  const due = frames
  frames = []
  for (const callback of due) callback(0)
}

beforeEach(() => {
  frames = []
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => {
    frames.push(callback)
    return frames.length
  })
  vi.spyOn(console, 'warn').mockImplementation(() => {})
})

afterEach(() => {
  removeFakeShell()
  vi.unstubAllGlobals()
  vi.restoreAllMocks()
  document.body.className = ''
})

describe('printing with a print class', () => {
  it('sets the class a frame before printing and drops it a frame after printing has ended', async () => {
    let finish: (value: null) => void = () => {}
    const shell = installFakeShell({
      commands: { print_page: () => new Promise<null>((resolve) => (finish = resolve)) },
    })
    const done = printWithClass('printing-weigh-sheet', A4_SHEET)
    expect(document.body.classList.contains('printing-weigh-sheet')).toBe(true)
    await vi.waitFor(() => {
      expect(frames).toHaveLength(1)
    })
    expect(shell.callsOf('print_page')).toEqual([])
    runFrame()
    await vi.waitFor(() => {
      expect(shell.callsOf('print_page')).toEqual([A4_SHEET])
    })
    // the shell answers only when printing has ended: the layout keeps its class until then
    expect(document.body.classList.contains('printing-weigh-sheet')).toBe(true)
    finish(null)
    await vi.waitFor(() => {
      expect(frames).toHaveLength(1)
    })
    expect(document.body.classList.contains('printing-weigh-sheet')).toBe(true)
    runFrame()
    expect(await done).toBeNull()
    expect(document.body.classList.contains('printing-weigh-sheet')).toBe(false)
  })

  it.each([
    ['the page print does nothing', () => undefined],
    [
      'the page print fails too',
      () => {
        throw new Error('no printer')
      },
    ],
  ])('a failed shell print is reported when %s; the class goes', async (_, pagePrint) => {
    installFakeShell({ commands: { print_page: () => nativeError('printing failed') } })
    const print = vi.fn(pagePrint)
    vi.stubGlobal('print', print)
    const done = printWithClass('printing-job-card', { widthMm: 101.6, heightMm: 152.4 })
    runFrame()
    await vi.waitFor(() => {
      expect(print).toHaveBeenCalledTimes(1)
    })
    await vi.waitFor(() => {
      expect(frames).toHaveLength(1)
    })
    runFrame()
    expect(await done).toBe('printing failed')
    expect(document.body.classList.contains('printing-job-card')).toBe(false)
    expect(console.warn).toHaveBeenCalledWith(
      '[print] native print_page failed, falling back',
      'printing failed',
    )
  })
})
