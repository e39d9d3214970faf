// Mounts one component the way the page runs it: the module stores as a fresh page has them,
// seeded from the given mirror, the catalogues and Vuetify, and a fake shell behind the bridge.
import { flushPromises, mount } from '@vue/test-utils'
import { vi } from 'vitest'
import type { Component } from 'vue'
import { i18n, prepareI18n } from '../i18n/i18n'
import { createAppVuetify } from '../plugins/vuetify'
import { screenDialogs } from '../app/screenDialogs'
import { installFakeShell } from './fakeShell'
import type { FakeShellOptions } from './fakeShell'
import { resetStores } from '../testing/storeResets'

const unmounts: (() => void)[] = []

export async function mountWithPage(
  component: Component,
  {
    mirror = {},
    shell,
    props = {},
  }: {
    mirror?: Record<string, string>
    shell?: FakeShellOptions | false
    props?: Record<string, unknown>
  } = {},
) {
  localStorage.clear()
  // Vuetify places its overlays against the visual viewport, which happy-dom lacks.
  vi.stubGlobal(
    'visualViewport',
    Object.assign(new EventTarget(), {
      width: 1280,
      height: 800,
      offsetLeft: 0,
      offsetTop: 0,
      scale: 1,
    }),
  )
  for (const [key, value] of Object.entries(mirror)) localStorage.setItem('brovika.' + key, value)
  const fake = shell === false ? null : installFakeShell(shell ?? {})
  resetStores()
  await prepareI18n()
  const wrapper = mount(component, {
    attachTo: document.body,
    props,
    global: { plugins: [i18n, createAppVuetify(), screenDialogs] },
  })
  unmounts.push(() => {
    wrapper.unmount()
  })
  await flushPromises()
  return { wrapper, shell: fake, i18n }
}

export function unmountAll(): void {
  for (const unmount of unmounts.splice(0)) unmount()
  document.body.innerHTML = ''
  vi.unstubAllGlobals()
}

/** The element under `selector` anywhere in the page (dialogs render outside the wrapper). */
export function $(selector: string): HTMLElement {
  const found = document.querySelector<HTMLElement>(selector)
  if (!found) throw new Error(`nothing matches ${selector}`)
  return found
}

export function buttonNamed(label: string, root: ParentNode = document): HTMLButtonElement {
  const found = [...root.querySelectorAll('button')].find((b) => b.textContent.trim() === label)
  if (!found) throw new Error(`no button "${label}"`)
  return found
}
