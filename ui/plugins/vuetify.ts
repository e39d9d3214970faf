// The one place for Vuetify's icons, component defaults and the two colour themes.
import 'vuetify/styles'
import './contrast.css'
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
    // Text on a filled colour: whichever of black and white reads at 4.5:1 or more on it (white
    // is only 2.3:1 to 3.2:1 on these light colours).
    'on-primary': '#000000',
    'on-secondary': '#000000',
    'on-error': '#000000',
    'on-info': '#000000',
    'on-success': '#000000',
    'on-warning': '#000000',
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
    'on-primary': '#ffffff',
    'on-secondary': '#000000',
    'on-error': '#ffffff',
    'on-info': '#ffffff',
    'on-success': '#000000',
    'on-warning': '#000000',
  },
  // Labels and hints at Vuetify's 0.6 read at 4.2:1 on white; 0.68 keeps them at 4.5:1 and over.
  variables: { 'medium-emphasis-opacity': 0.68 },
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

/** `theme` is the one the page starts in (dark when not given). */
export function createAppVuetify(theme: string = DARK_THEME) {
  return createVuetify({
    icons: { defaultSet: 'mdi', aliases, sets: { mdi, svg } },
    theme: {
      defaultTheme: theme,
      themes: { [DARK_THEME]: kalvetraDark, [LIGHT_THEME]: kalvetraLight },
    },
    defaults: {
      VBtn: { variant: 'flat', rounded: 'lg', class: 'text-none' },
      VTextField: { variant: 'outlined', density: 'comfortable' },
      VCard: { rounded: 'lg' },
    },
  })
}
