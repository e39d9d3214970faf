import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import enGB from '../i18n/catalogues/en-GB'
import { useSettings } from '../settings/useSettings'
import { installFakeShell, removeFakeShell } from '../testing/fakeShell'
import { resetStores } from '../testing/storeResets'
import * as navigation from './useNavigation'

// The navigation state is a module singleton read at first use, so every case starts a fresh page.
function freshPage() {
  resetStores()
  return { ...navigation, settings: useSettings() }
}

function lookUp(key: string): unknown {
  let node: unknown = enGB
  for (const part of key.split('.')) {
    node =
      typeof node === 'object' && node !== null
        ? (node as Record<string, unknown>)[part]
        : undefined
  }
  return node
}

beforeEach(() => {
  localStorage.clear()
})

afterEach(() => {
  removeFakeShell()
  vi.restoreAllMocks()
})

describe('destination table', () => {
  it('lists the eight destinations in rail order, each with an icon and a catalogue label', () => {
    const { DESTINATIONS, NAV_ITEMS } = freshPage()

    expect(NAV_ITEMS.map((item) => item.id)).toEqual([...DESTINATIONS])
    expect(NAV_ITEMS.map((item) => [item.icon, lookUp(item.labelKey)])).toEqual([
      ['mdi-record', 'Live Roast'],
      ['mdi-calendar-clock-outline', 'Schedule'],
      ['mdi-fire', 'Roasts'],
      ['mdi-warehouse', 'Inventory'],
      ['mdi-sack-outline', 'Green Beans'],
      ['mdi-chart-bell-curve', 'Coffee Profiles'],
      ['mdi-coffee-outline', 'Cuppings'],
      ['mdi-cart-outline', 'Buy Green'],
    ])
  })

  it.each([
    ['green-beans', true],
    ['buy-green', true],
    ['Roasts', false],
    [' roasts', false],
    ['', false],
    ['toString', false],
  ])('isDestination(%j) is %s', (value, expected) => {
    const { isDestination } = freshPage()
    expect(isDestination(value)).toBe(expected)
  })
})

describe('first use', () => {
  it.each([
    ['nothing stored', null, 'live'],
    ['a destination', 'cuppings', 'cuppings'],
    ['the last destination', 'buy-green', 'buy-green'],
    ['an unknown id', 'foo', 'live'],
    ['an id with blanks', 'roasts ', 'live'],
    ['an empty text', '', 'live'],
  ])('with %s stored starts at %s', (_, stored, expected) => {
    if (stored !== null) localStorage.setItem('brovika.nav.destination', stored)
    const { useNavigation } = freshPage()

    expect(useNavigation().active.value).toBe(expected)
  })

  it('reads the setting at the first call only, not at load and not again later', () => {
    const { useNavigation, settings } = freshPage()
    void settings.set('nav.destination', 'inventory')

    const first = useNavigation()
    void settings.set('nav.destination', 'roasts')
    const second = useNavigation()

    expect(first.active.value).toBe('inventory')
    expect(second.active.value).toBe('inventory')
  })
})

describe('navigate', () => {
  it('switches at once, shares the change and resolves once the setting is stored', async () => {
    const shell = installFakeShell()
    const { useNavigation } = freshPage()
    const rail = useNavigation()
    const root = useNavigation()

    const pending = rail.navigate('profiles')

    expect(root.active.value).toBe('profiles')
    expect(shell.settings.has('nav.destination')).toBe(false)
    await pending
    expect(shell.settings.get('nav.destination')).toBe('profiles')
  })

  it('keeps the new destination when the setting cannot be stored', async () => {
    const shell = installFakeShell()
    shell.fail.settingsSet = true
    const error = vi.spyOn(console, 'error').mockImplementation(() => {})
    const { useNavigation } = freshPage()
    const navigation = useNavigation()

    await expect(navigation.navigate('schedule')).resolves.toBeUndefined()

    expect(navigation.active.value).toBe('schedule')
    expect(error).toHaveBeenCalledWith('[useSettings] settings_set failed:', 'writing setting')
  })

  it('is what the next page starts at', async () => {
    const { useNavigation } = freshPage()
    await useNavigation().navigate('green-beans')

    const next = freshPage()
    expect(next.useNavigation().active.value).toBe('green-beans')
  })
})
