// The one place for Vuetify's icons, component defaults and the two colour themes.
import 'vuetify/styles'
import { h } from 'vue'
import { createVuetify } from 'vuetify'
import type { IconProps, IconSet, ThemeDefinition } from 'vuetify'
import { aliases, mdi as svg } from 'vuetify/iconsets/mdi-svg'
import { ICONS } from 'virtual:brovika-icons'

export const DARK_THEME = 'kalvetraDark'
export const LIGHT_THEME = 'kalvetraLight'

const kalvetraDark: ThemeDefinition = {
  dark: true,
  colors: {
    background: '#0c0c0c',
    surface: '#161616',
    primary: '#0ec1ab',
    secondary: '#5eead4',
    error: '#ff4d5e',
    info: '#4f8cff',
    success: '#5fd97e',
    warning: '#ffd166',
  },
}

// The brand teal is too light to read on white (2.3:1): the light theme's primary is a deeper
// teal that keeps 4.5:1 as text on the page and on its own tinted active and tonal states, and
// white text on it as a fill.
const kalvetraLight: ThemeDefinition = {
  dark: false,
  colors: {
    background: '#fafafa',
    surface: '#ffffff',
    primary: '#006d61',
    secondary: '#0e9994',
    error: '#dc2626',
    info: '#2563eb',
    success: '#16a34a',
    warning: '#ea580c',
  },
}

// An "mdi-…" name is drawn from its SVG path; the build put every name the sources use into ICONS.
// Vuetify's own icons (aliases) are paths already, under the "svg:" set.
const reported = new Set<string>()
const mdi: IconSet = {
  component: (props: IconProps) => {
    const path = typeof props.icon === 'string' ? ICONS[props.icon] : undefined
    if (path === undefined && !reported.has(String(props.icon))) {
      reported.add(String(props.icon))
      console.warn('[icons] not in the bundle (name it whole in a source):', props.icon)
    }
    return h(svg.component, { ...props, icon: path ?? '' })
  },
}

export function createAppVuetify() {
  return createVuetify({
    icons: { defaultSet: 'mdi', aliases, sets: { mdi, svg } },
    theme: {
      defaultTheme: DARK_THEME,
      themes: { [DARK_THEME]: kalvetraDark, [LIGHT_THEME]: kalvetraLight },
    },
    defaults: {
      VBtn: { variant: 'flat', rounded: 'lg', class: 'text-none' },
      VTextField: { variant: 'outlined', density: 'comfortable' },
      VCard: { rounded: 'lg' },
    },
  })
}
