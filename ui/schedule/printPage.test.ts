import { afterEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell, nativeError, removeFakeShell } from '../testing/fakeShell'
import { printPage, printWithClass } from './printPage'

afterEach(() => {
  removeFakeShell()
  vi.useRealTimers()
  vi.restoreAllMocks()
  document.body.className = ''
})

describe('printPage', () => {
  it("the shell prints with the page setup; the page's own print is not used", async () => {
    const shell = installFakeShell({ commands: { print_page: () => null } })
    const own = vi.spyOn(window, 'print').mockImplementation(() => undefined)
    await printPage({ widthMm: 101.6, heightMm: 152.4, marginsMm: [0, 0, 0, 0] })
    expect(shell.callsOf('print_page')).toEqual([
      { widthMm: 101.6, heightMm: 152.4, marginsMm: [0, 0, 0, 0] },
    ])
    expect(own).not.toHaveBeenCalled()
  })

  it.each([
    ['a failing shell print', true],
    ['outside the shell', false],
  ])("%s falls back to the page's own print", async (_, inShell) => {
    if (inShell)
      installFakeShell({ commands: { print_page: () => nativeError('Invalid page range') } })
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    const own = vi.spyOn(window, 'print').mockImplementation(() => undefined)
    await printPage()
    expect(own).toHaveBeenCalledTimes(1)
    expect(warn.mock.calls.length).toBe(inShell ? 1 : 0)
  })
})

// Lets promises run; timers are real here, only animation frames are faked (vi.waitFor would
// advance them).
function settle(): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, 0))
}

describe('printWithClass', () => {
  it('sets the class a frame before printing and removes it a frame after a failing print', async () => {
    vi.useFakeTimers({ toFake: ['requestAnimationFrame'] })
    let answer: (() => void) | undefined
    const shell = installFakeShell({
      commands: {
        print_page: () =>
          new Promise((_, reject) => {
            answer = () => {
              reject(new Error('printer jammed'))
            }
          }),
      },
    })
    vi.spyOn(console, 'warn').mockImplementation(() => undefined)
    vi.spyOn(console, 'error').mockImplementation(() => undefined)
    const own = vi.spyOn(window, 'print').mockImplementation(() => {
      throw new Error('no print here')
    })
    const body = document.body.classList

    const done = printWithClass('printing-job-card', { widthMm: 101.6, heightMm: 152.4 })
    expect(body.contains('printing-job-card')).toBe(true)
    await settle()
    expect(shell.callsOf('print_page')).toHaveLength(0)

    vi.advanceTimersToNextFrame()
    await settle()
    expect(answer).toBeDefined()
    // the print dialog is still open: the class stays
    vi.advanceTimersToNextFrame()
    expect(body.contains('printing-job-card')).toBe(true)

    answer?.()
    await settle()
    expect(own).toHaveBeenCalled()
    expect(body.contains('printing-job-card')).toBe(true)
    vi.advanceTimersToNextFrame()
    await done
    expect(body.contains('printing-job-card')).toBe(false)
  })
})
