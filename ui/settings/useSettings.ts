// The one settings store of the page: dotted keys to texts, kept in the database through the
// settings commands and mirrored in local storage so that every setting reads synchronously from
// the first moment, and outside the desktop shell as well.
import { readonly, ref, shallowRef, watch } from 'vue'
import type { DeepReadonly, Ref } from 'vue'
import { invoke, isInsideShell } from '../bridge'
import { registerStoreReset } from '../base/storeResets'

const PREFIX = 'brovika.'

type SettingsMap = Record<string, string>

const cache = shallowRef<Readonly<SettingsMap>>({})
const ready = ref(false)

function storage(): Storage | null {
  try {
    return window.localStorage
  } catch {
    return null
  }
}

function readMirror(): SettingsMap {
  const found: SettingsMap = {}
  try {
    const store = storage()
    if (!store) return found
    for (let i = 0; i < store.length; i++) {
      const name = store.key(i)
      if (name === null || !name.startsWith(PREFIX)) continue
      const value = store.getItem(name)
      if (value !== null) found[name.slice(PREFIX.length)] = value
    }
  } catch {
    // an unreadable mirror leaves what was found so far
  }
  return found
}

function writeMirror(key: string, value: string): void {
  try {
    storage()?.setItem(PREFIX + key, value)
  } catch {
    // a full or missing local storage only loses the synchronous copy
  }
}

function seedFromMirror(): void {
  cache.value = { ...cache.value, ...readMirror() }
}

seedFromMirror()

registerStoreReset(() => {
  cache.value = {}
  ready.value = false
  seedFromMirror()
})

function get(key: string): string | null {
  if (Object.hasOwn(cache.value, key)) return cache.value[key]
  try {
    return storage()?.getItem(PREFIX + key) ?? null
  } catch {
    return null
  }
}

/**
 * Stores a value; never rejects. Resolves false when the database refused it (logged here); the
 * value still stays in the cache and the mirror.
 */
async function set(key: string, value: string): Promise<boolean> {
  cache.value = { ...cache.value, [key]: value }
  writeMirror(key, value)
  if (!isInsideShell()) return true
  try {
    await invoke('settings_set', { key, value })
    return true
  } catch (error) {
    console.error('[useSettings] settings_set failed:', error)
    return false
  }
}

async function loadAll(): Promise<void> {
  if (isInsideShell()) {
    try {
      const all = await invoke('settings_all')
      cache.value = { ...all }
      for (const [key, value] of Object.entries(all)) writeMirror(key, value)
    } catch (error) {
      console.warn('[useSettings] settings_all failed, falling back to localStorage', error)
      seedFromMirror()
    }
  } else {
    seedFromMirror()
  }
  ready.value = true
}

// Entries under the prefix that belong to this window only and never reach the database.
const LOCAL_ONLY = new Set(['devToolbar'])

function clearMirror(): void {
  try {
    const store = storage()
    if (!store) return
    const names: string[] = []
    for (let i = 0; i < store.length; i++) {
      const name = store.key(i)
      if (name?.startsWith(PREFIX) && !LOCAL_ONLY.has(name.slice(PREFIX.length))) names.push(name)
    }
    for (const name of names) store.removeItem(name)
  } catch {
    // what could not be removed stays
  }
}

/**
 * After the database was replaced (restore or reset): the cache and the mirror become exactly what
 * the database now holds, so settings of the old database are neither served nor written back.
 * Outside the shell, and when the database cannot be read, nothing changes.
 */
async function reloadFromDatabase(): Promise<void> {
  if (!isInsideShell()) return
  try {
    const all = await invoke('settings_all')
    clearMirror()
    cache.value = { ...all }
    for (const [key, value] of Object.entries(all)) writeMirror(key, value)
  } catch (error) {
    // Thrown on: a page serving the old database's settings must say so to whoever swapped it.
    console.warn('[useSettings] settings_all failed after the database changed', error)
    throw error
  }
}

function whenReady(callback: () => void): void {
  if (ready.value) {
    callback()
    return
  }
  // The flag only ever rises, so the first change is the one to wait for.
  watch(
    ready,
    () => {
      callback()
    },
    { once: true, flush: 'sync' },
  )
}

export interface SettingsStore {
  isReady: Readonly<Ref<boolean>>
  cache: Readonly<Ref<DeepReadonly<SettingsMap>>>
  get: (key: string) => string | null
  set: (key: string, value: string) => Promise<boolean>
  loadAll: () => Promise<void>
  reloadFromDatabase: () => Promise<void>
  whenReady: (callback: () => void) => void
}

const store: SettingsStore = {
  isReady: readonly(ready),
  cache: readonly(cache),
  get,
  set,
  loadAll,
  reloadFromDatabase,
  whenReady,
}

export function useSettings(): SettingsStore {
  return store
}

/** Resolves once the first load has finished. */
export function settingsReady(): Promise<void> {
  return new Promise((resolve) => {
    whenReady(resolve)
  })
}
