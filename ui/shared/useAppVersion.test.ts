import { afterEach, describe, expect, it } from 'vitest'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import { reportedAppVersion, useAppVersion } from './useAppVersion'

afterEach(() => {
  removeFakeShell()
})

describe('the version text', () => {
  it.each([
    ['the version the shell reports', () => '9.9.9', '9.9.9', '9.9.9'],
    [
      "the build's version when the shell cannot answer",
      () => {
        throw new Error('Command plugin:app|version not found')
      },
      __BROVIKA_VERSION__,
      null,
    ],
  ])('is %s, asked once for every caller', async (_, answer, shown, reported) => {
    const shell = installFakeShell({ commands: { 'plugin:app|version': answer } })
    resetStores()
    const header = useAppVersion()
    const about = useAppVersion()
    expect(header.value).toBe(__BROVIKA_VERSION__)

    expect(await reportedAppVersion()).toBe(reported)

    expect([header.value, about.value]).toEqual([shown, shown])
    expect(shell.callsOf('plugin:app|version')).toHaveLength(1)
  })

  it("is the build's version outside the shell", async () => {
    resetStores()
    const version = useAppVersion()
    expect(await reportedAppVersion()).toBeNull()
    expect(version.value).toBe(__BROVIKA_VERSION__)
  })
})
